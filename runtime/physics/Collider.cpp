#include "runtime/physics/Collider.h"

#include <cstring>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/RigidBody.h"

namespace rt {

Shape Collider::worldShape() const {
    // A destroyed object's transform is read afresh every time (its version stands still).
    if (gameObject()->destroyed())
        return computeWorldShape();
    keepShapeCurrent();
    return shape_;
}

Bounds Collider::bounds() const {
    if (gameObject()->destroyed())
        return computeWorldShape().bounds();
    keepShapeCurrent();
    return bounds_;
}

void Collider::keepShapeCurrent() const {
    const SceneObject& o = *gameObject();
    const ShapeFields fields = shapeFields();
    // Compared bit for bit: a kept shape is exactly the one worked out afresh.
    if (!shapeKept_ || o.transformVersion() != shapeTransformVersion_ ||
        std::memcmp(fields.data(), shapeFields_.data(), sizeof(ShapeFields)) != 0) {
        shape_ = computeWorldShape();  // leaves the object's world values up to date, so any
        bounds_ = shape_.bounds();     // later change of them moves its version
        shapeFields_ = fields;
        shapeTransformVersion_ = o.transformVersion();
        shapeKept_ = true;
    }
}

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
