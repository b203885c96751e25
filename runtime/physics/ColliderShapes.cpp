// World-space shapes of the collider types: each follows its object's position, rotation and
// scale.
#include <algorithm>
#include <cmath>

#include "runtime/SceneObject.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/SphereCollider.h"

namespace rt {

namespace {
Vec3 worldCenter(const SceneObject& o, const Vec3& localCenter) {
    return Vec3(o.localToWorld() * glm::vec4(localCenter, 1.0f));
}
float largest(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
}  // namespace

Shape BoxCollider::computeWorldShape() const {
    const SceneObject& o = *gameObject();
    return Shape::box(worldCenter(o, center), o.rotation(), glm::abs(size * o.lossyScale()) * 0.5f);
}

Shape SphereCollider::computeWorldShape() const {
    const SceneObject& o = *gameObject();
    return Shape::sphere(worldCenter(o, center), radius * largest(o.lossyScale()));
}

Shape CapsuleCollider::computeWorldShape() const {
    const SceneObject& o = *gameObject();
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 scale = glm::abs(o.lossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis)
            across = std::max(across, scale[i]);
    const float r = std::fabs(radius) * across;
    const float half = std::max(0.0f, std::fabs(height) * scale[axis] * 0.5f - r);
    Vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vec3 along = o.rotation() * localAxis * half;
    const Vec3 c = worldCenter(o, center);
    return Shape::capsule(c - along, c + along, r);
}

Shape CharacterController::computeWorldShape() const {
    const SceneObject& o = *gameObject();
    const Vec3 scale = glm::abs(o.lossyScale());
    const float r = std::fabs(radius) * std::max(scale.x, scale.z);
    const float half = std::max(0.0f, std::fabs(height) * scale.y * 0.5f - r);
    const Vec3 c = worldCenter(o, center);
    return Shape::capsule(c - kUp * half, c + kUp * half, r);
}

}  // namespace rt
