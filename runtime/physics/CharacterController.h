#pragma once
// A character controller: an upright capsule that scripts move by a vector, stopping at and
// sliding along whatever it runs into. It is a collider too (it blocks ray casts and sets
// off trigger volumes), but the world never moves it by itself: no gravity, no velocity.
//
// move() collides with every non-trigger collider except those of its own object and that
// object's children. The capsule stays upright whatever the object's rotation; its size
// grows with the object's scale.
#include <cstdint>

#include "runtime/Reflection.h"
#include "runtime/physics/Collider.h"

namespace rt {

// What the last move touched, as a bit set.
enum CollisionFlags : uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController final : public Collider {
    RT_TYPE(CharacterController)
  public:
    float radius = 0.5f;
    float height = 2.0f;       // full height, caps included
    float slopeLimit = 45.0f;  // degrees: steeper surfaces count as walls, not ground

    bool isCharacterController() const override { return true; }

    // Moves the object by `delta` (world units), stopping at colliders and sliding along
    // them. Returns what was touched.
    uint32_t move(const Vec3& delta);
    // Whether the last move touched ground below the capsule.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    // Distance actually moved by the last move, divided by the frame time.
    Vec3 velocity() const { return velocity_; }

  private:
    uint32_t flags_ = kCollidedNone;
    Vec3 velocity_{0.0f};

  protected:
    Shape computeWorldShape() const override;
    ShapeFields shapeFields() const override {
        return {center.x, center.y, center.z, radius, height, 0.0f, 0.0f, 0.0f};
    }
};

}  // namespace rt
