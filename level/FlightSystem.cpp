#include "level/FlightSystem.h"

#include <algorithm>

#include "level/PlayArea.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/RigidBody.h"

FlightSystem* FlightSystem::instance = nullptr;

namespace {
// The ambulance can no longer climb at or above this world height (manual control only).
constexpr float kCeiling = 150.0f;

// The level's edge is a soft wall this far inside its play area: within it the ambulance
// cannot fly further out and is pushed back in, the harder the further it went.
constexpr float kEdgeBand = 8.0f;
constexpr float kEdgePush = 2.0f;  // inward speed per metre past the band
// The lowest the ambulance flies: its body clear of the ground, and of the water's surface.
constexpr float kLowestFlight = 1.5f;
constexpr float kFloorPush = 5.0f;

// Clamp that stays defined when a scene gives a negative limit (lo above hi).
float clampAxis(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void FlightSystem::onCreate() {
    instance = this;
}

void FlightSystem::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void FlightSystem::onFirstFrame() {
    mainRot = gameObject()->rotation();
    if (auto* body = gameObject()->getComponent<rt::RigidBody>())
        body->mass = Mess;
}

void FlightSystem::AxisControl(rt::Vec2 axis) {
    const float dt = deltaTime();
    if (SimpleControl)
        LimitAxisControl.y = LimitAxisControl.x;  // lasts after simple control
    const rt::Vec2 limit = LimitAxisControl;
    roll = rt::lerp(roll, clampAxis(axis.x, -limit.x, limit.x) * SpeedRoll, dt);
    pitch = rt::lerp(pitch, clampAxis(axis.y, -limit.y, limit.y) * SpeedPitch, dt);
}

void FlightSystem::TurnControl(float turn) {
    yaw += deltaTime() * turn * SpeedYaw;
}

void FlightSystem::SpeedUp(float delta) {
    if (delta < 0.0f)
        return;  // pulling the stick down only pitches
    MoveSpeed = rt::lerp(MoveSpeed, SpeedMax, delta * 14.0f * deltaTime());
}

rt::Vec3 FlightSystem::steerByInput(rt::RigidBody& body, float h) {
    // The rates act about the commanded rotation's own axes.
    mainRot = mainRot * rt::eulerToRotation({-pitch, yaw, -roll});
    if (SimpleControl) {
        rt::Vec3 e = rt::rotationToEuler(mainRot);
        if (FixedX)
            e.x = 1.0f;
        if (FixedY)
            e.y = 1.0f;
        if (FixedZ)
            e.z = 1.0f;
        mainRot = rt::nlerp(mainRot, rt::eulerToRotation(e), 2.0f * h);
    }
    body.setRotation(rt::nlerp(body.rotation(), mainRot, h * RotationSpeed));
    rt::Vec3 v = body.rotation() * rt::kForward * (Speed + MoveSpeed);
    // At the ceiling it can no longer climb, but it still descends by its heading.
    if (gameObject()->position().y >= kCeiling)
        v.y = std::min(v.y, 0.0f);
    return v;
}

rt::Vec3 FlightSystem::steerByAutopilot(rt::RigidBody& body, float h) {
    if (FollowTarget) {
        rt::SceneObject& o = *gameObject();
        positionTarget = rt::lerp(positionTarget, PositionTarget, h * DampingTarget);
        const rt::Vec3 r =
            rt::normalizedOrZero(rt::Vec3(o.worldToLocal() * glm::vec4(positionTarget, 1.0f)));
        mainRot = rt::lookRotation(positionTarget - o.position());
        body.setRotation(rt::nlerp(body.rotation(), mainRot, h * RotationSpeed * 0.01f));
        body.setRotation(body.rotation() * rt::eulerToRotation({-2.0f * r.y, 0.0f, -10.0f * r.x}));
    }
    return body.rotation() * rt::kForward * (Speed + MoveSpeed);  // no ceiling here
}

void FlightSystem::onPhysicsStep() {
    auto* body = gameObject()->getComponent<rt::RigidBody>();
    if (!body)
        return;
    const float h = deltaTime();
    const rt::Vec3 v = AutoPilot ? steerByAutopilot(*body, h) : steerByInput(*body, h);
    body->velocity = DirectVelocity ? v : rt::lerp(body->velocity, v, h * DampingVelocity);
    holdInsideTheLevel(*body);
    yaw = rt::lerp(yaw, 0.0f, h);  // the turn dies away when the input stops
    MoveSpeed = rt::lerp(MoveSpeed, Speed, h);
}

// The world has an edge: the ambulance stays inside the play area of the level in play and
// above its ground, whatever the stick says.
void FlightSystem::holdInsideTheLevel(rt::RigidBody& body) {
    PlayArea* area = PlayArea::current(engine());
    if (!area)
        return;
    const rt::Vec3 p = gameObject()->position();
    const rt::Vec3 lo = area->minCorner() + rt::Vec3(kEdgeBand, 0.0f, kEdgeBand);
    const rt::Vec3 hi = area->maxCorner() - rt::Vec3(kEdgeBand, 0.0f, kEdgeBand);
    rt::Vec3& v = body.velocity;
    for (int axis : {0, 2}) {
        if (p[axis] < lo[axis])
            v[axis] = std::max(v[axis], 0.0f) + (lo[axis] - p[axis]) * kEdgePush;
        else if (p[axis] > hi[axis])
            v[axis] = std::min(v[axis], 0.0f) - (p[axis] - hi[axis]) * kEdgePush;
    }
    // A soft floor: the lower it flies, the slower it may sink, so it settles at the
    // lowest height instead of dipping through it; below it, it is pushed back up.
    const float lowest = area->groundY + kLowestFlight;
    v.y = std::max(v.y, (lowest - p.y) * kFloorPush);
}

void FlightSystem::registerType() {
    rt::TypeRegistry::global()
        .add<FlightSystem>()
        .field("Speed", &FlightSystem::Speed)
        .field("SpeedMax", &FlightSystem::SpeedMax)
        .field("RotationSpeed", &FlightSystem::RotationSpeed)
        .field("SpeedPitch", &FlightSystem::SpeedPitch)
        .field("SpeedRoll", &FlightSystem::SpeedRoll)
        .field("SpeedYaw", &FlightSystem::SpeedYaw)
        .field("DampingTarget", &FlightSystem::DampingTarget)
        .field("AutoPilot", &FlightSystem::AutoPilot)
        .field("SimpleControl", &FlightSystem::SimpleControl)
        .field("FollowTarget", &FlightSystem::FollowTarget)
        .field("PositionTarget", &FlightSystem::PositionTarget)
        .field("roll", &FlightSystem::roll)
        .field("pitch", &FlightSystem::pitch)
        .field("yaw", &FlightSystem::yaw)
        .field("LimitAxisControl", &FlightSystem::LimitAxisControl)
        .field("FixedX", &FlightSystem::FixedX)
        .field("FixedY", &FlightSystem::FixedY)
        .field("FixedZ", &FlightSystem::FixedZ)
        .field("Mess", &FlightSystem::Mess)
        .field("DirectVelocity", &FlightSystem::DirectVelocity)
        .field("DampingVelocity", &FlightSystem::DampingVelocity)
        .staticField("instance", &FlightSystem::instance)
        .op("AxisControl", &FlightSystem::AxisControl)
        .op("TurnControl", &FlightSystem::TurnControl)
        .op("SpeedUp", &FlightSystem::SpeedUp);
}
