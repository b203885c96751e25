#include "channel/GetCoinsPanel.h"

void GetCoinsPanel::ShowPanel() {
    channel().NotifyPlacement(rt::AdPlacement::Common);
    gameObject()->setActive(true);
}

void GetCoinsPanel::HidePanel() {
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
    gameObject()->setActive(false);
}

void GetCoinsPanel::GetCoins() {}

void GetCoinsPanel::registerType() {
    rt::TypeRegistry::global()
        .add<GetCoinsPanel>()
        .op("ShowPanel", &GetCoinsPanel::ShowPanel)
        .op("HidePanel", &GetCoinsPanel::HidePanel)
        .op("GetCoins", &GetCoinsPanel::GetCoins);
}
