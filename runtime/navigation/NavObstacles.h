#pragma once
// The obstacles a navigation agent walks around: the world boxes of the static colliders
// of the running scene that reach into the band [feetY + stepHeight, feetY + height].
// Colliders lower than that are the ground (or a step) and higher ones are overhead.
#include <vector>

#include "runtime/physics/Bounds.h"

namespace rt {

class Engine;
class SceneObject;

std::vector<Bounds> staticObstacles(Engine& engine, const SceneObject& walker, float feetY,
                                    float height, float stepHeight);

}  // namespace rt
