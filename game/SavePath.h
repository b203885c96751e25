#pragma once
// Where the game keeps the player's saved progress on a desktop.
#include <optional>
#include <string>

namespace game {

inline constexpr const char* kDataFolder = "animal-rescue";
inline constexpr const char* kProgressFile = "progress.db";

// $XDG_DATA_HOME/animal-rescue/progress.db, else $HOME/.local/share/animal-rescue/progress.db;
// none when the environment names no home.
std::optional<std::string> defaultProgressStorePath();

}  // namespace game
