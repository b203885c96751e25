#pragma once

namespace rt {

// Registers the colliders, rigid body, character controller and ground vehicle with the
// type registry (scene files, buttons and the driver reach them by name). Safe to call
// more than once.
void registerPhysicsTypes();

}  // namespace rt
