/*
 * Reads and writes the body's pose straight through its object, keeping no copy here, and joins or
 * leaves the engine's physics world as the component is enabled or disabled.
 */
#include "runtime/physics/RigidBody.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"

namespace rt {

Vec3 RigidBody::position() const {
    return gameObject()->position();
}
void RigidBody::setPosition(const Vec3& world) {
    gameObject()->setPosition(world);
}
Quat RigidBody::rotation() const {
    return gameObject()->rotation();
}
void RigidBody::setRotation(const Quat& world) {
    gameObject()->setRotation(world);
}

void RigidBody::onEnable() {
    physics(engine()).addBody(*this);
}

// Looks the world up without creating one, so a late disable cannot bring a new world into being.
void RigidBody::onDisable() {
    if (PhysicsWorld* w = findPhysics(engine()))
        w->removeBody(*this);
}

}  // namespace rt
