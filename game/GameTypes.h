#pragma once
#include <span>

namespace game {

// Registers the engine's components (rt::registerRuntimeTypes) and every script of the game
// with the type registry, so that scene data, buttons and the headless driver can reach
// them by name. A new script type gets one line in its folder's registration function
// (progress/ProgressScripts.cpp, frontend/FrontendScripts.cpp, level/LevelScripts.cpp, ...).
void registerGameTypes();

// The same registrations one folder at a time: the browser page starts the game in short
// steps, and the first run of each folder's registrations is one of them.
using TypeRegistration = void (*)();
std::span<const TypeRegistration> gameTypeRegistrations();

}  // namespace game
