#pragma once
// A camera the renderer can look through: the active camera of a scene is the first
// enabled one active in the hierarchy. Orbit and follow components on the same object
// move it; it has no behaviour of its own.
#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class Camera final : public Component {
    RT_TYPE(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

}  // namespace rt
