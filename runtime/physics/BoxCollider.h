#pragma once
// A box collider: `size` in the object's local units, before its scale.
#include "runtime/Reflection.h"
#include "runtime/physics/Collider.h"

namespace rt {

class BoxCollider final : public Collider {
    RT_TYPE(BoxCollider)
  public:
    Vec3 size{1.0f};

  protected:
    Shape computeWorldShape() const override;
    ShapeFields shapeFields() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f, 0.0f};
    }
};

}  // namespace rt
