#pragma once
// A directional light for the renderer (the sun of a level): it shines along its object's
// forward axis. It has no behaviour.
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Light final : public Component {
    RT_TYPE(Light)
  public:
    float intensity = 1.0f;
    Vec3 color{1.0f};
    bool castShadows = true;
};

}  // namespace rt
