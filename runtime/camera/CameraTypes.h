#pragma once

namespace rt {

// Registers the camera rig components (orbit and follow) with the type registry.
void registerCameraTypes();

}  // namespace rt
