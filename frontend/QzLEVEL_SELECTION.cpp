#include "frontend/QzLEVEL_SELECTION.h"

#include <algorithm>

#include "progress/Counters.h"
#include "progress/GameLayout.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

namespace keys = progress_keys;
using game_layout::kLastLevel;
using game_layout::kMainMenuIndex;

namespace {
constexpr float kLoadingSeconds = 8.0f;
constexpr float kBarStep = 0.5f;
constexpr float kBarFull = 10.0f;
}  // namespace

void QzLEVEL_SELECTION::onFirstFrame() {
    engine().platform().keepDisplayAwake();
    log(rt::cat(" =", store().read(keys::Clevelss)));
    log(rt::cat(" =", store().read(keys::Clevels)));
    log(rt::cat(" =", store().read(keys::Firstlevels)));
    log(rt::cat(" =", store().read(keys::Secondlevels)));
    openSecondSet();
}

void QzLEVEL_SELECTION::openSecondSet() {
    // "Secondlevels" grows without bound; levels past 9 open nothing more, so the passes
    // stop at the last level (a count near the 32-bit limit would never end otherwise).
    const int32_t last = std::min(store().read(keys::Secondlevels), kLastLevel);
    for (int32_t i = 0; i <= last; ++i) {
        if (auto* b = rt::refs::partOf<rt::Button>(*this, rt::refs::entry(*this, levelss, i)))
            b->setInteractable(true);
        rt::refs::setEntryShown(*this, imagess, i, false);
    }
}

void QzLEVEL_SELECTION::Selected_level(int32_t i) {
    rt::refs::setShown(*this, loading, true);
    invoke("go", kLoadingSeconds);
    startRoutine("goPlus");
    store().write(keys::Clevels, i);
    store().write(keys::Mode, 0);
    log(rt::cat("Mode No=", store().read(keys::Mode)));
    log(rt::cat("level No", store().read(keys::Clevels)));
}

void QzLEVEL_SELECTION::Selected_level1(int32_t j) {
    rt::refs::setShown(*this, loading, true);
    channel().NotifyPlacement(rt::AdPlacement::Load);
    invoke("go", kLoadingSeconds);
    startRoutine("goPlus");
    store().write(keys::Clevelss, j);
    store().write(keys::Mode, 1);
    log(rt::cat("Mode No", store().read(keys::Mode)));
    log(rt::cat("level No", store().read(keys::Clevelss)));
    channel().NotifyPlacement(rt::AdPlacement::LoadEnd);
}

rt::Routine QzLEVEL_SELECTION::goPlus() {
    co_await rt::waitSeconds(kBarStep);
    if (!rt::refs::required(*this, load))
        co_return;
    // The slider's own range clamps the value: with a maximum of 10 or less the bar keeps
    // trying until the level scene replaces the selection.
    while (load->value() <= kBarFull) {
        load->setValue(load->value() + 1.0f);
        co_await rt::waitSeconds(kBarStep);
    }
}

void QzLEVEL_SELECTION::UNLOCK() {
    channel().NotifyPlacement(rt::AdPlacement::Common);
    rt::refs::setShown(*this, unLockScreen, true);
}

void QzLEVEL_SELECTION::Unlocked(const std::string& name) {
    if (name == "yes") {
        // The panel stays open until the answer comes. A watched video opens the level
        // even when the answer comes after the player has left the selection.
        channel().PlayRewardedVideo(
            "unLock",
            evenAfterScene(*this, [](rt::Engine& engine, QzLEVEL_SELECTION* asker, bool granted) {
                unlockResult(engine, asker, granted);
            }));
    } else if (name == "no") {
        rt::refs::setShown(*this, unLockScreen, false);
        channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
    }
}

void QzLEVEL_SELECTION::unlockResult(rt::Engine& engine, QzLEVEL_SELECTION* asker, bool granted) {
    const bool chinese = engine.channel().CurrentLanguage() == rt::Language::Chinese;
    if (granted)
        progress::addToKey(engine.store(), keys::Secondlevels, 1);
    if (asker) {
        if (granted && !asker->reloadRequested_) {
            // The selection reloads and its first frame opens one more button; a second
            // grant before it does is read by that same first frame.
            asker->reloadRequested_ = true;
            engine.scenes().loadInBackground("LEVEL");
        }
        rt::refs::setShown(*asker, asker->unLockScreen, false);
    } else if (granted) {
        // A selection shown now (the reload of an earlier grant) opens the level as well.
        for (QzLEVEL_SELECTION* shown : engine.componentsOfType<QzLEVEL_SELECTION>(true))
            if (shown->started())
                shown->openSecondSet();
    }
    if (granted)
        engine.channel().ShowAlert(chinese ? "恭喜你解锁成功" : "Successfully  for unlocked ");
    else
        engine.channel().ShowAlert(chinese ? "不好意思解锁失败" : "Sorry for unlock failed");
}

void QzLEVEL_SELECTION::go() {
    scenes().load("GamePlay");
}

void QzLEVEL_SELECTION::back_fn() {
    channel().NotifyPlacement(rt::AdPlacement::Home);
    scenes().load(kMainMenuIndex);
}

void QzLEVEL_SELECTION::OnBackButton() {
    rt::refs::setShown(*this, panel2, false);
    rt::refs::setShown(*this, panel1, true);
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
}

void QzLEVEL_SELECTION::OnNextButton() {
    rt::refs::setShown(*this, panel1, false);
    rt::refs::setShown(*this, panel2, true);
    channel().NotifyPlacement(rt::AdPlacement::LevelChoose);
}

void QzLEVEL_SELECTION::yes() {
    engine().quit();
}

void QzLEVEL_SELECTION::no() {
    rt::refs::setShown(*this, exitPanal, false);
}

void QzLEVEL_SELECTION::registerType() {
    rt::TypeRegistry::global()
        .add<QzLEVEL_SELECTION>()
        .field("back", &QzLEVEL_SELECTION::back)
        .field("levels", &QzLEVEL_SELECTION::levels)
        .field("levelss", &QzLEVEL_SELECTION::levelss)
        .field("imagess", &QzLEVEL_SELECTION::imagess)
        .field("exitPanal", &QzLEVEL_SELECTION::exitPanal)
        .field("images", &QzLEVEL_SELECTION::images)
        .field("loading", &QzLEVEL_SELECTION::loading)
        .field("load", &QzLEVEL_SELECTION::load)
        .field("unLockScreen", &QzLEVEL_SELECTION::unLockScreen)
        .field("panel1", &QzLEVEL_SELECTION::panel1)
        .field("panel2", &QzLEVEL_SELECTION::panel2)
        .op("Selected_level", &QzLEVEL_SELECTION::Selected_level)
        .op("Selected_level1", &QzLEVEL_SELECTION::Selected_level1)
        .op("UNLOCK", &QzLEVEL_SELECTION::UNLOCK)
        .op("Unlocked", &QzLEVEL_SELECTION::Unlocked)
        .op("go", &QzLEVEL_SELECTION::go)
        .op("back_fn", &QzLEVEL_SELECTION::back_fn)
        .op("OnBackButton", &QzLEVEL_SELECTION::OnBackButton)
        .op("OnNextButton", &QzLEVEL_SELECTION::OnNextButton)
        .op("yes", &QzLEVEL_SELECTION::yes)
        .op("no", &QzLEVEL_SELECTION::no)
        .routine("goPlus", &QzLEVEL_SELECTION::goPlus);
}
