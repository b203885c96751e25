#pragma once
// A rigid body: moves its object (and the colliders on it and on its children) every fixed
// physics step. The body's pose is its object's world position and rotation.
//
// Each step the PhysicsWorld adds gravity to the velocity (when useGravity), turns the body
// by its angular velocity, and moves it by velocity × step time against the static
// colliders of the level, in pieces short enough that nothing is passed through. A contact
// takes away the part of the velocity that points into the surface (no bounce, no spin from
// contacts). Scripts that set the velocity in their physics-step reaction are seen in the
// same step: scripts run before the world moves the bodies.
//
// A kinematic body is not moved by the world; scripts place it, and it still sets off
// trigger volumes. Bodies do not collide with each other.
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class RigidBody final : public Component {
    RT_TYPE(RigidBody)
  public:
    float mass = 1.0f;
    Vec3 velocity{0.0f};         // world units per second
    Vec3 angularVelocity{0.0f};  // world axis times radians per second
    float drag = 0.0f;           // share of the velocity lost per second
    float angularDrag = 0.05f;   // share of the angular velocity lost per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // ignore angular velocity

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);

    // Adds a velocity change at once (an impulse divided by the mass).
    void addVelocity(const Vec3& dv) { velocity += dv; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace rt
