#include "channel/COINSscript.h"

#include "frontend/SceneContent.h"
#include "progress/Counters.h"
#include "progress/ProgressKeys.h"

void COINSscript::coinsScreenOn() {
    frontend::setShown(*this, coinsScreen, "coinsScreen", true);
    channel().NotifyPlacement(rt::AdPlacement::Common);
}

void COINSscript::coinsScreenOff() {
    frontend::setShown(*this, coinsScreen, "coinsScreen", false);
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
}

void COINSscript::coins() {
    // The offer stays open until the answer comes; no answer pays nothing.
    channel().PlayRewardedVideo("coins",
                                whileAlive([this](bool granted) { videoResult(granted); }));
}

void COINSscript::videoResult(bool granted) {
    frontend::setShown(*this, coinsScreen, "coinsScreen", false);
    if (granted)
        progress::addToKey(store(), progress_keys::Coins, kCoinsPerVideo);
    const bool chinese = currentLanguage() == rt::Language::Chinese;
    if (granted)
        channel().ShowAlert(chinese ? "恭喜你获取成功" : "Successfully  for obtained ");
    else
        channel().ShowAlert(chinese ? "不好意思获取失败" : "Sorry for obtained failed");
}

void COINSscript::registerType() {
    rt::TypeRegistry::global()
        .add<COINSscript>()
        .field("coinsScreen", &COINSscript::coinsScreen)
        .op("coinsScreenOn", &COINSscript::coinsScreenOn)
        .op("coinsScreenOff", &COINSscript::coinsScreenOff)
        .op("coins", &COINSscript::coins);
}
