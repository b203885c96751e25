#include "level/QzMyGameManager.h"

#include "frontend/QzCharactor_Selection.h"
#include "level/QzPatients_Handler.h"
#include "progress/ProgressKeys.h"
#include "runtime/ProgressStore.h"
#include "runtime/SceneRefs.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"

namespace keys = progress_keys;

QzMyGameManager* QzMyGameManager::ins = nullptr;

namespace {
constexpr int32_t kLevelsPerMode = 10;
constexpr float kTrackSeconds = 40.0f;
constexpr int32_t kTracks = 4;
}  // namespace

void QzMyGameManager::onCreate() {
    ins = this;
    AudioPlay();
    int32_t mode = store().read(keys::Mode);
    if (mode != 0) {
        log(rt::cat("Mode No", mode));
        log(rt::cat("Mode = ", mode));
        repairStoredLevel(keys::Clevelss, "level 0 is played");
        currentLevel1 = store().read(keys::Clevelss);
    } else {
        log(rt::cat("Mode = ", mode));
        log(rt::cat("Mode No=", mode));
        repairStoredLevel(keys::Clevels, "level 0 is played");
        // The countdown's allowance and the waving animal are indexed by the mode-1 level in
        // both modes.
        repairStoredLevel(keys::Clevelss, "the countdown takes level 0's time");
        currentLevel = store().read(keys::Clevels);
    }
    rt::refs::setEntryShown(*this, robots_player, QzCharactor_Selection::c_no, true);
}

// Every script of the level indexes its arrays of ten levels with the stored current level
// of the mode played, and the countdown and the patients handler with the mode-1 level in
// both modes; a value outside them (a damaged save, a next-level press past the last level)
// would leave the level unplayable, so it is put back to the first level here, on
// creation, before any other script reads it on its first frame.
void QzMyGameManager::repairStoredLevel(const char* key, const char* consequence) {
    int32_t stored = store().read(key);
    if (stored >= 0 && stored < kLevelsPerMode)
        return;
    store().write(key, 0);
    logError(rt::cat("QzMyGameManager: the stored current level \"", key, "\" was ", stored,
                     ", outside 0 to 9; it is reset to 0 and ", consequence));
}

void QzMyGameManager::onFirstFrame() {
    // Without a robot for the chosen character the scene's own robot[0] stays in play.
    rt::SceneObject* chosen = rt::refs::entry(*this, robots_player, QzCharactor_Selection::c_no);
    if (chosen && rt::refs::value(*this, robot, 0))
        robot[0] = chosen;
    activePlayer = robot.empty() ? chosen : robot[0];

    int32_t mode = store().read(keys::Mode);
    if (mode != 0) {
        log(rt::cat("new Mode No==", mode));
        setUpMode1();
    } else {
        log(rt::cat("new Mode No", mode));
        setUpMode0();
    }
}

void QzMyGameManager::setUpMode1() {
    rt::SceneObject* root = rt::refs::entry(*this, levels1, currentLevel1);
    rt::refs::setShown(*this, root, true);
    placeAt(activePlayer, rt::refs::child(*this, root, 0));
    rt::refs::setShown(*this, rt::refs::child(*this, root, 3), true);
}

void QzMyGameManager::setUpMode0() {
    rt::SceneObject* root = rt::refs::entry(*this, levels, currentLevel);
    rt::refs::setShown(*this, root, true);
    placeAt(activePlayer, rt::refs::child(*this, root, 0));
    rt::SceneObject* car = rt::refs::entry(*this, zUB, 0);
    rt::refs::setShown(*this, car, true);
    placeAt(car, rt::refs::entry(*this, carPositions, currentLevel));
}

void QzMyGameManager::placeAt(rt::SceneObject* what, rt::SceneObject* mark) {
    if (!what || !mark)
        return;
    what->setPosition(mark->position());
    what->setRotation(mark->rotation());
}

void QzMyGameManager::onDestroy() {
    if (ins == this)
        ins = nullptr;
}

// ---- music ------------------------------------------------------------------------------

void QzMyGameManager::playTrack(int32_t track) {
    if (rt::SoundSource* s = rt::refs::entry(*this, NewAudio, track))
        s->play();
}

void QzMyGameManager::stopTrack(int32_t track) {
    if (rt::SoundSource* s = rt::refs::entry(*this, NewAudio, track))
        s->stop();
}

void QzMyGameManager::AudioPlay() {
    playTrack(0);
    startRoutine("startAudio");
}

rt::Routine QzMyGameManager::startAudio() {
    co_await rt::waitSeconds(kTrackSeconds);
    for (int32_t track = 1; track < kTracks; ++track) {
        stopTrack(track - 1);
        playTrack(track);
        co_await rt::waitSeconds(kTrackSeconds);
    }
    stopTrack(kTracks - 1);
    AudioPlay();
}

// ---- operations of the level's buttons and events ---------------------------------------

rt::SceneObject* QzMyGameManager::robotCamera() {
    return rt::refs::entry(*this, robot, 1);
}

void QzMyGameManager::CameraSwitching() {
    rt::SceneObject* cam = robotCamera();
    if (auto* orbit = rt::refs::partOf<rt::OrbitCamera>(*this, cam))
        orbit->setEnabled(true);
    if (auto* follow = rt::refs::partOf<rt::FollowCamera>(*this, cam))
        follow->setEnabled(false);
}

void QzMyGameManager::CameraSwitchingtoChaseView() {
    rt::SceneObject* cam = robotCamera();
    if (auto* orbit = rt::refs::partOf<rt::OrbitCamera>(*this, cam))
        orbit->setEnabled(false);
    if (auto* follow = rt::refs::partOf<rt::FollowCamera>(*this, cam))
        follow->setEnabled(true);
}

void QzMyGameManager::PickAnimalsByRobot() {
    if (QzPatients_Handler* h = rt::refs::required(*this, QzPatients_Handler::instance))
        h->PickAnimals();
}

void QzMyGameManager::PickAnimalsByCar() {
    rt::refs::setEntryShown(*this, animalPickByCar, currentLevel, true);
}

void QzMyGameManager::ControllSwitchToZub() {
    rt::refs::setEntryShown(*this, zUB, 1, true);
    rt::refs::setEntryShown(*this, zUB, 2, true);
    for (int32_t k = 0; k < 3; ++k)
        rt::refs::setEntryShown(*this, robot, k, false);
    rt::SceneObject* root = rt::refs::entry(*this, levels, currentLevel);
    rt::refs::setShown(*this, rt::refs::child(*this, root, 1), true);
}

void QzMyGameManager::registerType() {
    rt::TypeRegistry::global()
        .add<QzMyGameManager>()
        .staticField("ins", &QzMyGameManager::ins)
        .field("robots_player", &QzMyGameManager::robots_player)
        .field("playerStrature", &QzMyGameManager::playerStrature)
        .field("objectivePanel", &QzMyGameManager::objectivePanel)
        .field("robot", &QzMyGameManager::robot)
        .field("zUB", &QzMyGameManager::zUB)
        .field("animalPickByCar", &QzMyGameManager::animalPickByCar)
        .field("currentLevel", &QzMyGameManager::currentLevel)
        .field("currentLevel1", &QzMyGameManager::currentLevel1)
        .field("activePlayer", &QzMyGameManager::activePlayer)
        .field("levels", &QzMyGameManager::levels)
        .field("levels1", &QzMyGameManager::levels1)
        .field("carPositions", &QzMyGameManager::carPositions)
        .field("fadePnnel", &QzMyGameManager::fadePnnel)
        .field("Levelsobjects1", &QzMyGameManager::Levelsobjects1)
        .field("NewAudio", &QzMyGameManager::NewAudio)
        .op("AudioPlay", &QzMyGameManager::AudioPlay)
        .op("CameraSwitching", &QzMyGameManager::CameraSwitching)
        .op("CameraSwitchingtoChaseView", &QzMyGameManager::CameraSwitchingtoChaseView)
        .op("PickAnimalsByRobot", &QzMyGameManager::PickAnimalsByRobot)
        .op("PickAnimalsByCar", &QzMyGameManager::PickAnimalsByCar)
        .op("ControllSwitchToZub", &QzMyGameManager::ControllSwitchToZub)
        .routine("startAudio", &QzMyGameManager::startAudio);
}
