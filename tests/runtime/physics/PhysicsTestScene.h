#pragma once
// Small builders for physics tests: boxes, bodies and controllers placed in a scene made in
// code. Steps of 0.02 s make one physics step per frame.
#include <string>

#include "runtime/Scene.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/RigidBody.h"

namespace physics_tests {

inline constexpr float kStep = 0.02f;

inline rt::BoxCollider& addBox(rt::Scene& s, const std::string& name, rt::Vec3 position,
                               rt::Vec3 size, rt::SceneObject* parent = nullptr) {
    rt::SceneObject& o = s.createObject(name, parent);
    o.setPosition(position);
    auto& box = o.addComponent<rt::BoxCollider>();
    box.size = size;
    return box;
}

// A ground slab whose top face lies at y = 0.
inline rt::BoxCollider& addGround(rt::Scene& s, float halfSize = 100.0f) {
    return addBox(s, "Ground", {0.0f, -0.5f, 0.0f}, {2 * halfSize, 1.0f, 2 * halfSize});
}

inline rt::RigidBody& addBoxBody(rt::Scene& s, const std::string& name, rt::Vec3 position,
                                 rt::Vec3 size, bool gravity = true) {
    rt::BoxCollider& box = addBox(s, name, position, size);
    auto& body = box.gameObject()->addComponent<rt::RigidBody>();
    body.useGravity = gravity;
    return body;
}

inline rt::CharacterController& addController(rt::Scene& s, const std::string& name,
                                              rt::Vec3 position) {
    rt::SceneObject& o = s.createObject(name);
    o.setPosition(position);
    return o.addComponent<rt::CharacterController>();
}

}  // namespace physics_tests
