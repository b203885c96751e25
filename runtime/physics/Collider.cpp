#include "runtime/physics/Collider.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/RigidBody.h"

namespace rt {

RigidBody* Collider::attachedRigidBody() const {
    for (SceneObject* o = gameObject(); o; o = o->parent())
        if (RigidBody* b = o->getComponent<RigidBody>())
            return b;
    return nullptr;
}

bool Collider::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit* hit) const {
    Vec3 dir = normalizedOrZero(direction);
    if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f))
        return false;
    float t;
    Vec3 n;
    if (!rayShape(worldShape(), origin, dir, maxDistance, &t, &n))
        return false;
    if (hit) {
        hit->distance = t;
        hit->point = origin + dir * t;
        hit->normal = n;
        hit->collider = const_cast<Collider*>(this);
        hit->object = gameObject();
    }
    return true;
}

void Collider::onEnable() {
    physics(engine()).addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = findPhysics(engine()))
        w->removeCollider(*this);
}

}  // namespace rt
