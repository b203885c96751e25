#pragma once
// What the coins and unlock panels share: they show and hide their own object, telling the
// channel package first (a panel opens: Common; back on the choosing screen: LevelChoose).
#include "runtime/ChannelServices.h"
#include "runtime/Script.h"

namespace channel {

inline void showOwnPanel(rt::Script& panel, rt::ChannelServices& services) {
    services.NotifyPlacement(rt::AdPlacement::Common);
    panel.gameObject()->setActive(true);
}

inline void hideOwnPanel(rt::Script& panel, rt::ChannelServices& services) {
    services.NotifyPlacement(rt::AdPlacement::LevelChoose);
    panel.gameObject()->setActive(false);
}

}  // namespace channel
