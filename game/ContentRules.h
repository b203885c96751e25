#pragma once
// The game's checks of scene content beyond what the loader knows: every array a script
// indexes by level, character or vehicle is long enough and has no empty entry, and the
// level roots have the children the level setup uses.
#include "runtime/SceneFile.h"

namespace game {

void checkContentRules(rt::Scene& scene, rt::SceneProblems& problems);

}  // namespace game
