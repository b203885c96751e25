#pragma once
// A camera the renderer can look through: the active camera of a scene is the first
// enabled one active in the hierarchy. Orbit and follow components on the same object
// move it; it has no behaviour of its own.
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Camera final : public Component {
    RT_TYPE(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Set by the rig that moves it (follow or orbit): the point it looks at and how far
    // from that point the line through the camera is clear of solids; 0 where no rig says.
    // A front end that moves the camera back along that line stays within it.
    Vec3 lookPoint{0.0f};
    float clearReach = 0.0f;
};

}  // namespace rt
