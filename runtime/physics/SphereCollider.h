#pragma once
// A sphere collider; the radius grows with the largest axis of the object's scale.
#include "runtime/Reflection.h"
#include "runtime/physics/Collider.h"

namespace rt {

class SphereCollider final : public Collider {
    RT_TYPE(SphereCollider)
  public:
    float radius = 0.5f;

  protected:
    Shape computeWorldShape() const override;
    ShapeFields shapeFields() const override {
        return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f, 0.0f};
    }
};

}  // namespace rt
