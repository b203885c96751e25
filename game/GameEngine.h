#pragma once
// The engine of one run of the game over the services a front end brings (the headless
// session, the browser module): the game's types, the in-process ads SDK, the game's
// settings and the build list of the five scenes read from the content folder.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Engine.h"
#include "runtime/SceneFile.h"

namespace rt {
class Button;
}

namespace game {

// The scene names of the build, in build order (index 0 is the boot scene, 1 the menu).
inline constexpr const char* kSceneNames[] = {"boot", "MENU", "vehicleSelection", "LEVEL",
                                              "GamePlay"};

// The level the stored progress chooses ("Mode" and the current level of each mode), as
// noted on the main thread when a load was asked for: a load built on a worker thread reads
// this, never the store.
struct LevelChoice {
    std::atomic<int32_t> mode{0};
    std::atomic<int32_t> cityLevel{0};
    std::atomic<int32_t> wildLevel{0};
    void note(rt::ProgressStore& store);
    static std::shared_ptr<LevelChoice> of(rt::ProgressStore& store);
};

// The checks every scene of the game gets when it loads (arrays long enough, ...). With a
// level choice the level scene's load also builds the scenery of the level to be played,
// which waits as data in every other level.
rt::SceneFileOptions gameSceneOptions(std::shared_ptr<const LevelChoice> level = nullptr);

// `settingsFile`: none reads `contentDir`/settings.json when there is one. Throws
// std::runtime_error naming the file when the settings are unusable.
std::unique_ptr<rt::Engine> makeGameEngine(
    const rt::EngineServices& services, const std::string& contentDir,
    const std::optional<std::string>& settingsFile = std::nullopt);

// The button at `path` in the running scene or among the objects kept across loads, or
// null when there is none (or it was destroyed).
rt::Button* findButton(rt::Engine& engine, std::string_view path);

// Opens scene `buildIndex` of the build at once (its reactions run from the next frame).
// Throws when there is no such scene or its file cannot be read.
void openBuildScene(rt::Engine& engine, const std::string& contentDir, int buildIndex);

}  // namespace game
