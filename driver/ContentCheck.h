#pragma once
// `rescue check`: reads every scene of the build with the game's checks and prints each
// problem with its file, line, object and field. Returns 0 when all is well, 1 otherwise.
#include <iosfwd>

#include "game/GameSession.h"

namespace driver {

int checkContent(const game::SessionOptions& options, std::ostream& out);

}  // namespace driver
