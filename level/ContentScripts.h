#pragma once

namespace level {

// The small scripts our level content needs beside the game's own (the robot's walking,
// the hospital, the set-dependent controls).
void registerContentScripts();

}  // namespace level
