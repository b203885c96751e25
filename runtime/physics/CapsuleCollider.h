#pragma once
// A capsule collider: a cylinder with half-sphere caps. `height` is the full length, caps
// included (never less than twice the radius), along the local axis `direction`
// (0 = x, 1 = y, 2 = z).
#include <cstdint>

#include "runtime/Reflection.h"
#include "runtime/physics/Collider.h"

namespace rt {

class CapsuleCollider final : public Collider {
    RT_TYPE(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

  protected:
    Shape computeWorldShape() const override;
    ShapeFields shapeFields() const override {
        return {center.x, center.y, center.z, radius, height, static_cast<float>(direction),
                0.0f,     0.0f};
    }
};

}  // namespace rt
