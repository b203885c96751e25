#pragma once
// Keeps a camera that looks at a player out of the level's solids: the line from the point
// it looks at to the place it wants is tested against the static colliders (buildings,
// cliffs, the walls at the edge of the play area, the ground), and the camera stands just
// before the first one in the way. The same rule moves the follow and orbit rigs, so every
// front end that draws the engine's camera sees the player, never the inside of a wall.
#include "runtime/Math.h"

namespace rt {

class Collider;
class Engine;
class SceneObject;

// What the player's middle is, seen from a rig: the rig's target plus this much up.
inline constexpr float kCameraLookHeight = 1.0f;

struct CameraClearance {
    Vec3 place{0.0f};  // where the camera may stand
    // How far from the look point the line through the camera is free of solids (up to
    // kCameraReachLimit): a front end that moves the camera back along that line (a narrow
    // field of view) keeps within it.
    float reach = 0.0f;
};

inline constexpr float kCameraReachLimit = 60.0f;
// How far before a solid the camera stops, so that its near plane stays out of it too.
inline constexpr float kCameraSolidMargin = 0.6f;
// Nearer than this to the player, the camera climbs over it rather than pulling in further.
inline constexpr float kCameraCloseEnough = 3.0f;

// `look`: the point the camera looks at; `wanted`: the place the rig would take.
CameraClearance clearOfSolids(Engine& engine, const Vec3& look, const Vec3& wanted);

// Puts a rig's camera object at `wanted` or, where a solid stands in the way, before it,
// looking at `target`; tells the object's Camera (if any) where it looks and its reach.
void placeClearOfSolids(SceneObject& camera, const Vec3& target, const Vec3& wanted);

// The first static solid on the segment from `from` to `to` (and its distance from `from`),
// or null when the segment is free. Also used to check what a camera sees.
const Collider* firstSolidOnSegment(Engine& engine, const Vec3& from, const Vec3& to,
                                    float* distance = nullptr);

// The static solid collider `point` lies inside, or null.
const Collider* solidAround(Engine& engine, const Vec3& point);

}  // namespace rt
