#include "channel/COINSscript.h"

#include "progress/Counters.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

void COINSscript::coinsScreenOn() {
    rt::refs::setShown(*this, coinsScreen, true);
    channel().NotifyPlacement(rt::AdPlacement::Common);
}

void COINSscript::coinsScreenOff() {
    rt::refs::setShown(*this, coinsScreen, false);
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
}

void COINSscript::coins() {
    // The offer stays open until the answer comes; no answer pays nothing. A watched video
    // pays even when the answer comes after the player has left the showroom.
    channel().PlayRewardedVideo(
        "coins", evenAfterScene(*this, [](rt::Engine& engine, COINSscript* asker, bool granted) {
            videoResult(engine, asker, granted);
        }));
}

void COINSscript::videoResult(rt::Engine& engine, COINSscript* asker, bool granted) {
    if (asker)
        rt::refs::setShown(*asker, asker->coinsScreen, false);
    if (granted)
        progress::addToKey(engine.store(), progress_keys::Coins, kCoinsPerVideo);
    const bool chinese = engine.channel().CurrentLanguage() == rt::Language::Chinese;
    if (granted)
        engine.channel().ShowAlert(chinese ? "恭喜你获取成功" : "Successfully  for obtained ");
    else
        engine.channel().ShowAlert(chinese ? "不好意思获取失败" : "Sorry for obtained failed");
}

void COINSscript::registerType() {
    rt::TypeRegistry::global()
        .add<COINSscript>()
        .field("coinsScreen", &COINSscript::coinsScreen)
        .op("coinsScreenOn", &COINSscript::coinsScreenOn)
        .op("coinsScreenOff", &COINSscript::coinsScreenOff)
        .op("coins", &COINSscript::coins);
}
