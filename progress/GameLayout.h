#pragma once
// What the scripts of every folder agree on: where the main menu stands in the build order
// and the last level of a set (each set has ten, numbered from 0).
#include <cstdint>

namespace game_layout {

inline constexpr int kMainMenuIndex = 1;  // the scene "MENU"
inline constexpr int32_t kLastLevel = 9;

}  // namespace game_layout
