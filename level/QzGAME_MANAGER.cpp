#include "level/QzGAME_MANAGER.h"

#include "level/QzMyGameManager.h"
#include "level/QzTIMER.h"
#include "progress/Counters.h"
#include "progress/GameLayout.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"
#include "runtime/camera/OrbitCamera.h"

namespace keys = progress_keys;
using game_layout::kLastLevel;
using game_layout::kMainMenuIndex;

QzGAME_MANAGER* QzGAME_MANAGER::instance = nullptr;
bool QzGAME_MANAGER::isGameOver = false;
bool QzGAME_MANAGER::isGameFail = false;

namespace {
constexpr int32_t kMode1WinCoins = 5000;
constexpr int32_t kMode0WinCoins = 500;
constexpr float kResetLockSeconds = 10.0f;
const rt::Vec3 kResetLift{0.0f, 2.5f, -5.0f};
}  // namespace

void QzGAME_MANAGER::onCreate() {
    instance = this;
    invokeRepeating("collectUnused", 5.0f, 15.0f);
}

void QzGAME_MANAGER::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void QzGAME_MANAGER::collectUnused() {
    engine().platform().releaseUnusedAssets();
}

// ---- the level's registry, reached through QzMyGameManager.ins --------------------------

void QzGAME_MANAGER::disableRobotOrbit() {
    QzMyGameManager* gm = rt::refs::required(*this, QzMyGameManager::ins);
    if (!gm)
        return;
    rt::SceneObject* cam = rt::refs::entry(*gm, gm->robot, 1);
    if (auto* orbit = rt::refs::partOf<rt::OrbitCamera>(*this, cam))
        orbit->setEnabled(false);
}

// The robot's play object, and with it the ambulance's counterpart: whichever of them the
// player is using, no control set stays live under a panel that ends the level.
void QzGAME_MANAGER::hidePlayControls() {
    QzMyGameManager* gm = rt::refs::required(*this, QzMyGameManager::ins);
    if (!gm)
        return;
    rt::refs::setEntryShown(*gm, gm->robot, 2, false);
    if (gm->zUB.size() > 2)
        rt::refs::setShown(*gm, gm->zUB[2], false);
}

void QzGAME_MANAGER::showWin() {
    isGameOver = false;
    outcome_ = Outcome::Won;
    rt::refs::setShown(*this, GameWin, true);
    hidePlayControls();
}

void QzGAME_MANAGER::showFinish() {
    isGameOver = false;
    outcome_ = Outcome::Won;
    rt::refs::setShown(*this, GameFinish, true);
}

// ---- failure ----------------------------------------------------------------------------

void QzGAME_MANAGER::onFrame() {
    if (!isGameFail)
        return;
    if (outcome_ == Outcome::Won) {
        // The water or the clock after the win: the level stays won.
        isGameFail = false;
        return;
    }
    outcome_ = Outcome::Failed;
    disableRobotOrbit();
    rt::refs::setShown(*this, GameFail, true);
    channel().NotifyPlacement(rt::AdPlacement::Lost);
    hidePlayControls();
    isGameFail = false;
}

// ---- wins -------------------------------------------------------------------------------

void QzGAME_MANAGER::GameCompletee() {
    // A delivery that ends after the level failed (the clock ran out during the wait) wins
    // nothing.
    if (levelFailed())
        return;
    channel().NotifyPlacement(rt::AdPlacement::Win);
    progress::addToKey(store(), keys::Coins, kMode1WinCoins);
    log("Inside GameComplete");
    QzTIMER::ispause = false;
    disableRobotOrbit();
    // Every mode-1 win opens one more level button, replays included.
    progress::addToKey(store(), keys::Secondlevels, 1);
    if (store().read(keys::Clevelss) == kLastLevel) {
        store().write(keys::Clevelss, 0);
        showFinish();
    } else {
        // The next-level load advances "Clevelss".
        showWin();
    }
}

void QzGAME_MANAGER::GameComplete() {
    if (levelFailed())
        return;
    channel().NotifyPlacement(rt::AdPlacement::Win);
    if (!isGameOver)
        return;
    QzTIMER::ispause = false;
    disableRobotOrbit();
    progress::addToKey(store(), keys::Coins, kMode0WinCoins);
    const int32_t c = store().read(keys::Clevels);
    const int32_t f = store().read(keys::Firstlevels);
    if (c < f) {
        // A level won before: only the current level moves on.
        if (c + 1 > kLastLevel) {
            store().write(keys::Clevels, 0);
            showFinish();
        } else {
            store().write(keys::Clevels, c + 1);
            showWin();
        }
    } else if (c == f) {
        // The next level to be won: progress and the current level move on.
        store().write(keys::Firstlevels, f + 1);
        store().write(keys::Clevels, c + 1);
        if (store().read(keys::Clevels) > kLastLevel) {
            store().write(keys::Clevels, 0);
            showFinish();
        } else {
            showWin();
        }
    }
    // c > f: the coins stay paid; no panel, and the level stays won.
}

// ---- the panels' buttons ----------------------------------------------------------------

void QzGAME_MANAGER::reloadRunningScene() {
    if (rt::Scene* running = engine().activeScene())
        scenes().load(running->buildIndex());
}

void QzGAME_MANAGER::OnButtunClick(const std::string& name) {
    if (name == "PAUSE") {
        QzTIMER::ispause = false;
        rt::refs::setShown(*this, pausePanal, true);
    } else if (name == "RESUME") {
        QzTIMER::ispause = true;
        time().timeScale = 1.0f;
        rt::refs::setShown(*this, pausePanal, false);
    } else if (name == "R") {
        rt::refs::setShown(*this, pausePanal, false);
        // From the pause panel game time stands still; the reloaded level must not start
        // frozen.
        time().timeScale = 1.0f;
        reloadRunningScene();
        log("已重开");
    } else if (name == "restart") {
        channel().PlayRewardedVideo("restart",
                                    whileAlive([this](bool granted) { restartResult(granted); }));
    } else if (name == "RESTARTFAIL") {
        time().timeScale = 1.0f;
        rt::refs::setShown(*this, GameFail, false);
    } else if (name == "RESTARTWIN") {
        QzTIMER::ispause = true;
        time().timeScale = 1.0f;
        // Back to the level just won, in both modes (the win advanced the mode-0 level).
        store().write(keys::Clevels, store().read(keys::Clevels) - 1);
    } else if (name == "NEXT") {
        QzTIMER::ispause = true;
        time().timeScale = 1.0f;
    } else if (name == "HOME") {
        channel().NotifyPlacement(rt::AdPlacement::Home);
        // From the pause panel game time stands still; the menu's timed steps need it.
        time().timeScale = 1.0f;
        scenes().load(kMainMenuIndex);
    } else if (name == "EXIT") {
        rt::refs::setShown(*this, ExitPanal, true);
        rt::refs::setShown(*this, GameWin, false);
    } else if (name == "NO") {
        rt::refs::setShown(*this, GameWin, true);
        rt::refs::setShown(*this, ExitPanal, false);
        hidePlayControls();
    } else if (name == "YES") {
        engine().quit();
    }
}

void QzGAME_MANAGER::restartResult(bool granted) {
    const bool chinese = currentLanguage() == rt::Language::Chinese;
    if (!granted) {
        channel().ShowAlert(chinese ? "不好意思重新开始失败" : "Sorry for restart failed");
        return;
    }
    time().timeScale = 1.0f;
    reloadRunningScene();
    rt::refs::setShown(*this, pausePanal, false);
    rt::refs::setShown(*this, GameFail, false);
    channel().ShowAlert(chinese ? "恭喜你重新开始成功"
                                : " Congratulations on restart successfully");
}

// ---- the ambulance reset button ---------------------------------------------------------

void QzGAME_MANAGER::CarResetButton(rt::Button* btn) {
    resetBtn = btn;
    QzMyGameManager* gm = rt::refs::required(*this, QzMyGameManager::ins);
    if (rt::SceneObject* car = gm ? rt::refs::entry(*gm, gm->zUB, 0) : nullptr)
        car->setLocalPosition(car->localPosition() + kResetLift);
    if (btn) {
        btn->setInteractable(false);
    } else {
        rt::refs::configurationError(*this, "the pressed reset button is not set");
    }
    invoke("ButtonOn", kResetLockSeconds);
}

void QzGAME_MANAGER::ButtonOn() {
    if (resetBtn)
        resetBtn->setInteractable(true);
}

void QzGAME_MANAGER::registerType() {
    rt::TypeRegistry::global()
        .add<QzGAME_MANAGER>()
        .staticField("instance", &QzGAME_MANAGER::instance)
        .field("pausePanal", &QzGAME_MANAGER::pausePanal)
        .field("GameWin", &QzGAME_MANAGER::GameWin)
        .field("GameFail", &QzGAME_MANAGER::GameFail)
        .field("ExitPanal", &QzGAME_MANAGER::ExitPanal)
        .field("GameFinish", &QzGAME_MANAGER::GameFinish)
        .staticField("isGameOver", &QzGAME_MANAGER::isGameOver)
        .staticField("isGameFail", &QzGAME_MANAGER::isGameFail)
        .field("resetBtn", &QzGAME_MANAGER::resetBtn)
        .op("OnButtunClick", &QzGAME_MANAGER::OnButtunClick)
        .op("GameComplete", &QzGAME_MANAGER::GameComplete)
        .op("GameCompletee", &QzGAME_MANAGER::GameCompletee)
        .op("CarResetButton", &QzGAME_MANAGER::CarResetButton)
        .op("ButtonOn", &QzGAME_MANAGER::ButtonOn)
        .op("collectUnused", &QzGAME_MANAGER::collectUnused);
}
