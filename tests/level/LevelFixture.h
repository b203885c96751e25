#pragma once
// The level scene ("GamePlay") built in code, with every level-play script wired the way
// the game's scene wires them, and a test base that runs it inside the game's build list
// (boot, MENU, vehicleSelection, LEVEL, GamePlay) so that reloads and menu loads work.
//
// Layout (paths of the running scene):
//   /GameManager (QzMyGameManager)  /Outcome (QzGAME_MANAGER)  /Pause (PAUSEScript)
//   /Patients (QzPatients_Handler)  /Robots/Robot0..4 (hidden)  /Robots/Default = robot[0]
//   /RobotCamera (orbit + follow)   /RobotPlay  /Carry/Carry0..4 (hidden)
//   /Ambulance, /AmbulanceCamera, /AmbulancePlay (hidden)   /CarPositions/P0..9
//   /Levels/L0..9 and /Levels1/L0..9 (hidden), children Start, Switch, Extra, Objects
//   /AnimalsInCar/A0..9  /LevelObjects1/O0..9  /Picked/A0..9 (hidden)  /Waving/W0..9
//   /Stretcher /Fade /Objective (hidden)  /Root1  /Music/Track0..3
//   /Panels/Pause, Win, Fail, Exit, Finish (hidden)
//   /Controls (the briefing's UI, hidden)  /TimerBar/Timer (QzTIMER + its label)
//   /Briefing (Qzdailogs), /Briefing/Chatting (hidden), .../Text, .../Next (hidden)
//   /Rescue  (ZMtrigger):  Group/Cube1, Cube2, OnBoard (hidden), Waving
//   /Rescue2 (ZTriggerM):  the same
//   /Warning (AlertScript), /WarningText (hidden)  /Water (WaterHit)  /ResetButton
//   /Player (tag "Player")  /Stranger (untagged)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"
#include "runtime/Scene.h"
#include "tests/support/TestEngine.h"

namespace level_tests {

inline constexpr int kGamePlayIndex = 4;

struct LevelOptions {
    bool briefing = true;
    // The timer bar (and the countdown on it) shown from the start; always so without the
    // briefing, which otherwise shows it when it closes.
    bool timerBarShown = false;
    std::vector<int32_t> playTime = {90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    std::vector<std::string> skies = {"SkyDawn", "SkyNoon", "SkyDusk"};
    // When set, every level root carries a LevelSky of this sky (as the game's levels do).
    std::string levelSky = "";
    float typingSpeed = 0.1f;
};

// The sentences of the briefing: set 1/2, English/Chinese, per level.
std::string sentence(int set, bool chinese, int level);

// The level scene, not yet running.
std::unique_ptr<rt::Scene> buildGamePlay(const LevelOptions& options);

struct RegisterGameTypes {
    RegisterGameTypes() { game::registerGameTypes(); }
};

class LevelTest : public ::testing::Test {
  protected:
    // The chosen level, as the level selection leaves it.
    void choose(int32_t mode, int32_t level);
    // Opens the level scene (its reactions start with the next frame).
    void openLevel(const LevelOptions& options = {});
    // Opens it and runs the first frame.
    void startLevel(const LevelOptions& options = {}) {
        openLevel(options);
        t.frames(1);
    }

    // Objects of the running scene; a missing path fails the test.
    rt::SceneObject& at(std::string_view path);
    bool shown(std::string_view path) { return at(path).activeSelf(); }
    template <typename T>
    T& part(std::string_view path) {
        T* c = at(path).getComponent<T>();
        if (!c)
            throw std::runtime_error(std::string(path) + " has no " + T::kTypeName);
        return *c;
    }
    // The player (or `who`) enters the trigger volume at `path`.
    void enter(std::string_view path, std::string_view who = "/Player");
    // Presses a panel button by name (the panels' router).
    void click(const std::string& name);

    std::string sceneName() const;
    size_t placements(rt::AdPlacement p) const {
        const auto& all = t.channel.placements();
        return static_cast<size_t>(std::count(all.begin(), all.end(), p));
    }
    std::vector<std::string> errors() const;
    bool logged(std::string_view line) const { return t.engine->log().contains(line); }
    int32_t stored(const char* key) { return t.store.read(key); }

    RegisterGameTypes registered_;
    testing_support::TestEngine t;
};

}  // namespace level_tests
