#pragma once
// `rescue demo`: a bot plays the real game through its real scenes and buttons, from the
// boot scene to every level of both modes, moving the robot and the ambulance only through
// the input axes, and prints a transcript and a table of results.
#include <iosfwd>

#include "game/GameSession.h"

namespace driver {

int runDemo(const game::SessionOptions& options, std::ostream& out);

}  // namespace driver
