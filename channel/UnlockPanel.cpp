#include "channel/UnlockPanel.h"

void UnlockPanel::ShowPanel() {
    channel().NotifyPlacement(rt::AdPlacement::Common);
    gameObject()->setActive(true);
}

void UnlockPanel::HidePanel() {
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
    gameObject()->setActive(false);
}

void UnlockPanel::UnLockSkin() {}

void UnlockPanel::registerType() {
    rt::TypeRegistry::global()
        .add<UnlockPanel>()
        .op("ShowPanel", &UnlockPanel::ShowPanel)
        .op("HidePanel", &UnlockPanel::HidePanel)
        .op("UnLockSkin", &UnlockPanel::UnLockSkin);
}
