#pragma once
// The base of the collision shapes (box, sphere, capsule, character controller).
//
// A collider is static unless its object or one of the object's ancestors carries a
// RigidBody (then it moves with that body) or it is a CharacterController. A trigger
// collider (isTrigger) blocks nothing: it reports non-trigger colliders entering it (see
// PhysicsWorld). The shape is placed at `center` in the object's local frame and follows the
// object's world position, rotation and scale.
#include <array>
#include <cstdint>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"
#include "runtime/physics/Layers.h"
#include "runtime/physics/Shape.h"

namespace rt {

class RigidBody;
struct RaycastHit;

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0.0f};
    int32_t layer = kDefaultLayer;  // 0 to 31

    // The shape in world space, as the object stands now. Moves test every moving collider
    // against every other: the shape is kept and worked out again only when the object's
    // transform or the collider's own fields changed.
    Shape worldShape() const;
    // World-space box around the shape, kept with it.
    Bounds bounds() const;
    // The body this collider moves with: on its own object or the nearest ancestor.
    RigidBody* attachedRigidBody() const;
    virtual bool isCharacterController() const { return false; }
    // Neither on a body nor a character controller: part of the level.
    bool isStatic() const { return !isCharacterController() && attachedRigidBody() == nullptr; }
    // Active, enabled and not destroyed.
    bool isLive() const { return isActiveAndEnabled() && !destroyed(); }

    // This collider alone against a ray (direction need not be unit length).
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 RaycastHit* hit) const;

    // Registration with the engine's PhysicsWorld while enabled and active.
    void onEnable() final;
    void onDisable() final;

  protected:
    // What the shape is made from besides the object's transform: `center` and each type's
    // own size fields.
    using ShapeFields = std::array<float, 8>;
    virtual Shape computeWorldShape() const = 0;
    virtual ShapeFields shapeFields() const = 0;

  private:
    // The kept shape, worked out again first if its object or fields changed (not for a
    // destroyed object: see worldShape).
    void keepShapeCurrent() const;

    mutable Shape shape_;
    mutable Bounds bounds_;
    mutable ShapeFields shapeFields_{};
    mutable uint32_t shapeTransformVersion_ = 0;
    mutable bool shapeKept_ = false;
};

}  // namespace rt
