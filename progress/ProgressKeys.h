#pragma once
// The keys of the saved progress, letter for letter. Everything the game remembers
// between runs is one of these 32-bit integers.
namespace progress_keys {

inline constexpr const char* Mode = "Mode";                  // 0 or 1: the level set played
inline constexpr const char* Clevels = "Clevels";            // current level of mode 0, 0..9
inline constexpr const char* Clevelss = "Clevelss";          // current level of mode 1, 0..9
inline constexpr const char* Firstlevels = "Firstlevels";    // mode-0 levels won in order, 0..10
inline constexpr const char* Secondlevels = "Secondlevels";  // open mode-1 levels (grows freely)
inline constexpr const char* Coins = "Coins";                // coin balance, 0 or more
inline constexpr const char* Car1 = "Car1";                  // vehicle 1 owned: 1
inline constexpr const char* Car2 = "Car2";                  // vehicle 2 owned: 1
inline constexpr const char* RobotPlayer1 = "RobotPlayer1";  // characters 1..4 owned: 1
inline constexpr const char* RobotPlayer2 = "RobotPlayer2";
inline constexpr const char* RobotPlayer3 = "RobotPlayer3";
inline constexpr const char* RobotPlayer4 = "RobotPlayer4";
inline constexpr const char* Reward = "Reward";  // 1 once a showroom has opened
inline constexpr const char* Sound = "sound";    // 0 sound on, 1 muted

}  // namespace progress_keys
