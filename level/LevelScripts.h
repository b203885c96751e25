#pragma once

namespace level {

// Registers every script of level play (setup, outcome, countdown, briefing, rescue
// volumes) with the type registry.
void registerLevelScripts();

}  // namespace level
