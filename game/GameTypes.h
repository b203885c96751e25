#pragma once

namespace game {

// Registers the engine's components and every script of the game with the type registry,
// so that scene data, buttons and the headless driver can reach them by name.
void registerGameTypes();

}  // namespace game
