#pragma once
// Shared pieces of the front-end tests: a build list of small scenes made in code, and
// readers of what the engine recorded.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/Scene.h"
#include "tests/support/TestEngine.h"

namespace frontend_tests {

using SceneBuilder = std::function<void(rt::Scene&)>;

// The game's build order: the boot scene first, the main menu at 1 named "MENU", then the
// showrooms, the level selection and the level. A scene without a builder is empty.
inline void setGameBuildList(rt::Engine& engine,
                             std::map<std::string, SceneBuilder> builders = {}) {
    std::vector<rt::BuildEntry> list;
    for (const char* name : {"boot", "MENU", "vehicleSelection", "LEVEL", "GamePlay"}) {
        SceneBuilder build = builders.count(name) ? builders[name] : SceneBuilder{};
        list.push_back({name, [name, build] {
                            auto s = std::make_unique<rt::Scene>(name);
                            if (build)
                                build(*s);
                            return s;
                        }});
    }
    engine.scenes().setBuildList(std::move(list));
}

inline std::string activeSceneName(rt::Engine& engine) {
    return engine.activeScene() ? engine.activeScene()->name() : std::string();
}

inline size_t countPlacements(const rt::InProcessChannel& channel, rt::AdPlacement p) {
    const auto& all = channel.placements();
    return static_cast<size_t>(std::count(all.begin(), all.end(), p));
}

inline std::vector<std::string> errorLines(rt::Engine& engine) {
    std::vector<std::string> out;
    for (const auto& l : engine.log().lines())
        if (l.level == rt::LogLevel::Error)
            out.push_back(l.text);
    return out;
}

inline std::vector<std::string> infoLines(rt::Engine& engine) {
    std::vector<std::string> out;
    for (const auto& l : engine.log().lines())
        if (l.level == rt::LogLevel::Info)
            out.push_back(l.text);
    return out;
}

// A new run of the game on the same device: a new engine over the same store and packages.
inline void restartProcess(testing_support::TestEngine& t) {
    t.engine.reset();
    t.engine =
        std::make_unique<rt::Engine>(rt::EngineServices{&t.store, &t.channel, &t.platform, 1});
}

}  // namespace frontend_tests
