#include "runtime/physics/GroundVehicle.h"

#include <algorithm>
#include <cmath>

#include "runtime/Engine.h"
#include "runtime/PortableMath.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/RigidBody.h"

namespace rt {

namespace {
// The heading on the ground: forward with the vertical part taken out.
Vec3 flatForward(const SceneObject& o) {
    Vec3 f = o.forward();
    f.y = 0.0f;
    f = normalizedOrZero(f);
    return f == Vec3(0.0f) ? kForward : f;
}

// `v` moved towards 0 by `amount`, never past it.
float towardsZero(float v, float amount) {
    return v > 0.0f ? std::max(0.0f, v - amount) : std::min(0.0f, v + amount);
}
}  // namespace

float GroundVehicle::axis(const std::string& name) const {
    return useInputAxes && !name.empty() ? engine().input().axis(name) : 0.0f;
}

float GroundVehicle::throttle() const {
    float buttons = (accelerateHeld_ ? 1.0f : 0.0f) - (reverseHeld_ ? 1.0f : 0.0f);
    return std::clamp(axis(throttleAxis) + buttons, -1.0f, 1.0f);
}

float GroundVehicle::steering() const {
    float buttons = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
    return std::clamp(axis(steeringAxis) + buttons, -1.0f, 1.0f);
}

float GroundVehicle::brake() const {
    return std::clamp(axis(brakeAxis) + (brakeHeld_ ? 1.0f : 0.0f), 0.0f, 1.0f);
}

float GroundVehicle::speed() const {
    const RigidBody* body = gameObject()->getComponent<RigidBody>();
    return body ? glm::dot(body->velocity, flatForward(*gameObject())) : 0.0f;
}

void GroundVehicle::onPhysicsStep() {
    SceneObject& o = *gameObject();
    RigidBody* body = o.getComponent<RigidBody>();
    if (!body) {
        if (!reportedMissingBody_)
            engine().log().error(describe() +
                                 " needs a RigidBody on the same object; it does not drive");
        reportedMissingBody_ = true;
        return;
    }
    const float h = engine().time().deltaTime();
    const Vec3 heading = flatForward(o);
    float v = glm::dot(body->velocity, heading);  // what the level left of last step's speed

    const float t = throttle();
    if (t > 0.0f)
        v = v < 0.0f ? std::min(0.0f, v + brakeDeceleration * t * h) : v + acceleration * t * h;
    else if (t < 0.0f)
        v = v > 0.0f ? std::max(0.0f, v + brakeDeceleration * t * h) : v + acceleration * t * h;
    else
        v = towardsZero(v, rollingDeceleration * h);
    v = towardsZero(v, brakeDeceleration * brake() * h);
    v = std::clamp(v, -maxReverseSpeed, maxSpeed);

    // Turning needs motion; backwards the car turns the other way, as a car does.
    const float grip = std::clamp(std::fabs(v) / std::max(fullTurnSpeed, 1e-3f), 0.0f, 1.0f);
    const float turn = steering() * turnRate * grip * (v < 0.0f ? -1.0f : 1.0f) * h;
    const float yaw = glm::degrees(pmath::atan2(heading.x, heading.z)) + turn;
    const Quat upright = angleAxis(yaw, kUp);
    body->setRotation(upright);
    body->angularVelocity = Vec3(0.0f);
    body->velocity = upright * kForward * v + Vec3(0.0f, body->velocity.y, 0.0f);
}

}  // namespace rt
