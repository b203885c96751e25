/*
 * Moves an object as far as the physics world's slide allows, then turns the contact normals into
 * flags and the distance really covered into a velocity. Both results are reset first, so a
 * controller that is not live reports neither.
 */
#include "runtime/physics/CharacterController.h"

#include <cmath>

#include "runtime/Engine.h"
#include "runtime/PortableMath.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

uint32_t CharacterController::move(const Vec3& delta) {
    flags_ = kCollidedNone;
    velocity_ = Vec3(0.0f);
    if (!isLive())
        return flags_;
    SceneObject& o = *gameObject();
    const Shape shape = worldShape();
    PhysicsWorld::SlideResult r =
        physics(engine()).slide(std::span<const Shape>(&shape, 1), delta, &o, false);
    o.setPosition(o.position() + r.moved);
    // Surfaces facing up within the slope limit are ground, facing down as much a ceiling,
    // anything else a wall.
    const float groundCos = pmath::cos(glm::radians(slopeLimit));
    for (const Vec3& n : r.normals) {
        // With a slope limit of 60 degrees groundCos is 0.5: a normal with y 0.7 is ground, 0.2 a
        // wall.
        if (n.y >= groundCos - 1e-4f)
            flags_ |= kCollidedBelow;
        else if (-n.y >= groundCos - 1e-4f)
            flags_ |= kCollidedAbove;
        else
            flags_ |= kCollidedSides;
    }
    const float dt = engine().time().deltaTime();
    if (dt > 0.0f)
        velocity_ = r.moved / dt;
    return flags_;
}

}  // namespace rt
