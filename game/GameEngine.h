#pragma once
// The engine of one run of the game over the services a front end brings (the headless
// session, the browser module): the game's types, the in-process ads SDK, the game's
// settings and the build list of the five scenes read from the content folder.
#include <memory>
#include <optional>
#include <string>

#include "runtime/Engine.h"

namespace game {

// `settingsFile`: none reads `contentDir`/settings.json when there is one. Throws
// std::runtime_error naming the file when the settings are unusable.
std::unique_ptr<rt::Engine> makeGameEngine(
    const rt::EngineServices& services, const std::string& contentDir,
    const std::optional<std::string>& settingsFile = std::nullopt);

// Opens scene `buildIndex` of the build at once (its reactions run from the next frame).
// Throws when there is no such scene or its file cannot be read.
void openBuildScene(rt::Engine& engine, const std::string& contentDir, int buildIndex);

}  // namespace game
