#include "game/StickAxes.h"

#include <algorithm>
#include <cmath>

#include "level/AlertScript.h"
#include "level/FlightSystem.h"
#include "level/LandingSpot.h"
#include "level/PlayArea.h"
#include "level/WaterHit.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/GroundVehicle.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/render/Camera.h"

namespace game {

namespace {

// Driving: full steering this far off the wanted heading (degrees); beyond `kBackUp` the
// heading lies behind and the ambulance backs up, until it is within `kPullAway` again.
constexpr float kFullSteer = 35.0f;
constexpr float kBackUp = 115.0f;
constexpr float kPullAway = 65.0f;
// A push that has not moved the ambulance for this long means a wall: it drives the other
// way, turning, for `kEscape` seconds.
constexpr double kStalled = 0.6;
constexpr double kEscape = 1.2;
constexpr float kStillSpeed = 0.4f;
// The share of top speed through a turn of more than 60 degrees, and the speed gap (m/s)
// that takes the full throttle.
constexpr float kSharpTurnSpeed = 0.4f;
constexpr float kSpeedGap = 3.0f;

// Flying. Each of roll, pitch and turn is a rate that eases towards the stick's target
// (per second) and an angle that the rate moves every physics step. The gains close the
// loop as a critically damped spring: roll and pitch settle in about a second and a half,
// the heading in about two; `kSpring` and `kTurnSpring` are its angular frequencies.
constexpr float kSpring = 3.0f;
constexpr float kTurnSpring = 2.5f;
// Climbing: the nose aims at the wanted height this far ahead (or as far as it flies in
// `kAimTime` seconds), at most this steep.
constexpr float kAimAhead = 25.0f;
constexpr float kAimTime = 1.2f;
constexpr float kSteepest = 20.0f;
constexpr float kSteepestDive = 40.0f;
constexpr float kDiveAim = 0.6f;
// The height kept over the tallest thing along the way ahead, and over open ground.
constexpr float kClearance = 7.0f;
constexpr float kOpenHeight = 12.0f;
// It looks this far ahead, or as far as it flies in `kLookTime` seconds.
constexpr float kLookAhead = 45.0f;
constexpr float kLookTime = 2.5f;
constexpr float kLookWide = 5.0f;
constexpr float kCeiling = 148.0f;  // just under the flight model's ceiling
// Towards a landing spot the ambulance glides down this slope, to just above the ground
// over the spot.
constexpr float kLandingHeight = 1.5f;
constexpr float kGlideSlope = 0.6f;  // metres down per metre on
constexpr float kGlideClearance = 2.5f;
constexpr float kGlideCone = 0.5f;  // the cosine of the widest angle off the spot's way
// Turning right round, it keeps turning the way it turns, rather than let the sign of a
// heading error near 180 degrees flip it from side to side.
constexpr float kRightRound = 150.0f;
constexpr float kGroundSize = 300.0f;

rt::Vec3 flat(rt::Vec3 v) {
    v.y = 0.0f;
    return v;
}

float wrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

// Degrees clockwise from the world's forward, seen from above.
float headingOf(const rt::Vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

void setAxes(rt::Engine& engine, std::initializer_list<std::pair<const char*, float>> axes) {
    for (const auto& [name, value] : axes)
        engine.input().setAxis(name, value);
}

void letGo(rt::Engine& engine, StickMode mode) {
    switch (mode) {
        case StickMode::Robot:
            setAxes(engine, {{"Horizontal", 0.0f}, {"Vertical", 0.0f}});
            break;
        case StickMode::Ground:
            setAxes(engine, {{"CarSteer", 0.0f}, {"CarThrottle", 0.0f}, {"CarBrake", 0.0f}});
            break;
        case StickMode::Fly:
            setAxes(engine, {{"Mouse X", 0.0f}, {"Mouse Y", 0.0f}, {"Horizontal", 0.0f}});
            break;
        case StickMode::None:
            break;
    }
}

template <class T>
T* firstActive(rt::Engine& engine) {
    for (T* c : engine.componentsOfType<T>(true))
        if (c->enabled())
            return c;
    return nullptr;
}

const rt::Camera* cameraInView(const rt::Engine& engine) {
    for (const rt::Camera* c : engine.componentsOfType<rt::Camera>(true))
        if (c->enabled())
            return c;
    return nullptr;
}

// The height to be at now so as to clear every solid (and water) near the line `ahead` metres from
// `from` along `dir` (the ground excepted): `need(s, top)` for a solid of height `top` that
// stands `s` metres on. It looks in boxes along the line, so that a slanting line does not
// see what stands beside it.
template <class Need>
float heightToClear(rt::Engine& engine, const rt::Vec3& from, const rt::Vec3& dir, float ahead,
                    Need need) {
    rt::PhysicsWorld* world = rt::findPhysics(engine);
    float height = 0.0f;
    if (!world || ahead <= 0.0f)
        return height;
    for (float s = kLookWide; s < ahead + kLookWide; s += kLookWide) {
        const float on = std::min(s, ahead);
        const rt::Vec3 at = from + dir * on;
        const rt::Bounds probe{rt::Vec3(at.x, kCeiling / 2.0f, at.z),
                               rt::Vec3(kLookWide, kCeiling / 2.0f + 50.0f, kLookWide)};
        for (rt::Collider* c : world->overlapBounds(probe)) {
            const rt::Bounds b = c->bounds();
            // Water and the warning in front of it are triggers, but flying into them fails
            // or holds the level as much as walking in.
            const rt::SceneObject& o = *c->gameObject();
            const bool water =
                c->isTrigger && (o.getComponent<WaterHit>() || o.getComponent<AlertScript>());
            if (!c->isStatic() || (c->isTrigger && !water) || b.size().x > kGroundSize ||
                b.size().z > kGroundSize)
                continue;
            height = std::max(height, need(on, b.max().y));
        }
    }
    return height;
}

// The rate target (degrees per step) that brings an angle `off` degrees short of where it
// should be there as a damped spring, given the rate now; `steps` physics steps a second.
float springRate(float off, float rate, float omega, float steps) {
    const float stiffness = omega * omega / steps;
    const float damping = 2.0f * omega - 1.0f;
    return stiffness * off - damping * rate;
}

}  // namespace

std::optional<StickMode> stickModeNamed(std::string_view name) {
    if (name.empty())
        return StickMode::None;
    if (name == "robot")
        return StickMode::Robot;
    if (name == "ground")
        return StickMode::Ground;
    if (name == "fly")
        return StickMode::Fly;
    return std::nullopt;
}

rt::Vec3 cameraHeading(const rt::Engine& engine) {
    const rt::Camera* c = cameraInView(engine);
    if (!c)
        return rt::kForward;
    // Up the screen on the ground: the camera's forward for a camera that looks across, its
    // up for one that looks straight down; their sum holds for every slope between.
    const rt::SceneObject& o = *c->gameObject();
    const rt::Vec3 up = o.forward() + o.rotation() * rt::kUp;
    const rt::Vec3 heading = rt::normalizedOrZero(rt::Vec3(up.x, 0.0f, up.z));
    return heading == rt::Vec3(0.0f) ? rt::kForward : heading;
}

rt::Vec3 groundDirection(const rt::Vec3& heading, rt::Vec2 screen) {
    const rt::Vec3 right(heading.z, 0.0f, -heading.x);
    return right * screen.x + heading * screen.y;
}

void StickAxes::apply(rt::Engine& engine, StickMode mode, Stick stick) {
    if (mode != mode_) {
        letGo(engine, mode_);
        mode_ = mode;
        reversing_ = false;
        stalledSince_ = escapeUntil_ = -1.0;
        heldHeight_.reset();
    }
    rt::Vec2 screen(stick.x, stick.y);
    if (const float m = glm::length(screen); m > 1.0f)
        screen /= m;
    switch (mode) {
        case StickMode::Robot:
            robot(engine, screen);
            break;
        case StickMode::Ground:
            ground(engine, screen, std::clamp(stick.brake, 0.0f, 1.0f));
            break;
        case StickMode::Fly:
            fly(engine, screen);
            break;
        case StickMode::None:
            break;
    }
}

void StickAxes::robot(rt::Engine& engine, rt::Vec2 screen) {
    const rt::Vec3 d = groundDirection(cameraHeading(engine), screen);
    setAxes(engine, {{"Horizontal", d.x}, {"Vertical", d.z}});
}

void StickAxes::ground(rt::Engine& engine, rt::Vec2 screen, float brake) {
    rt::GroundVehicle* car = firstActive<rt::GroundVehicle>(engine);
    const float push = glm::length(screen);
    if (!car || push < kDeadZone) {
        reversing_ = false;
        stalledSince_ = escapeUntil_ = -1.0;
        setAxes(engine, {{"CarSteer", 0.0f}, {"CarThrottle", 0.0f}, {"CarBrake", brake}});
        return;
    }
    const double now = engine.time().time;
    const rt::Vec3 want = groundDirection(cameraHeading(engine), screen / push);
    const rt::Vec3 f = car->gameObject()->forward();
    const float off = wrapDegrees(headingOf(want) - headingOf(rt::Vec3(f.x, 0.0f, f.z)));
    if (!reversing_ && std::fabs(off) > kBackUp)
        reversing_ = true;
    else if (reversing_ && std::fabs(off) < kPullAway)
        reversing_ = false;
    bool backwards = reversing_;
    // Pushed but not moving: a wall. Go the other way for a moment, turning towards the
    // wanted heading, then try again.
    if (escapeUntil_ > now) {
        backwards = !backwards;
    } else if (std::fabs(car->speed()) < kStillSpeed) {
        if (stalledSince_ < 0.0)
            stalledSince_ = now;
        else if (now - stalledSince_ > kStalled) {
            escapeUntil_ = now + kEscape;
            stalledSince_ = -1.0;
            backwards = !backwards;
        }
    } else {
        stalledSince_ = -1.0;
    }
    // Forward the car turns towards its steering; backwards the other way, as a car does:
    // either way the nose swings round to the wanted heading.
    // How far the stick is pushed is the speed wanted, slower through a sharp turn; the
    // throttle closes the gap (pulling back brakes).
    const float steer = std::clamp(off / kFullSteer, -1.0f, 1.0f);
    const float sharp = std::fabs(off) > 60.0f && !backwards ? kSharpTurnSpeed : 1.0f;
    const float speed = backwards ? -push * car->maxReverseSpeed : push * sharp * car->maxSpeed;
    setAxes(engine, {{"CarSteer", backwards ? -steer : steer},
                     {"CarThrottle", std::clamp((speed - car->speed()) / kSpeedGap, -1.0f, 1.0f)},
                     {"CarBrake", brake}});
}

void StickAxes::fly(rt::Engine& engine, rt::Vec2 screen) {
    FlightSystem* flight = firstActive<FlightSystem>(engine);
    if (!flight) {
        letGo(engine, StickMode::Fly);
        return;
    }
    rt::SceneObject& body = *flight->gameObject();
    const rt::Vec3 p = body.position();
    const rt::Vec3 f = body.forward();
    const float steps = 1.0f / std::max(engine.time().fixedDeltaTime, 1e-4f);
    const float pitch = glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    const float bank = glm::degrees(std::asin(std::clamp(-body.right().y, -1.0f, 1.0f)));
    const float heading = headingOf(f);
    const float push = glm::length(screen);
    PlayArea* area = PlayArea::current(engine);
    const float ground = area ? area->groundY : 0.0f;

    // Where to go: the pushed direction on screen, or straight on at the height held.
    const rt::Vec3 velocity = body.getComponent<rt::RigidBody>()
                                  ? body.getComponent<rt::RigidBody>()->velocity
                                  : rt::Vec3(0.0f);
    const float lookAhead = std::max(kLookAhead, kLookTime * glm::length(velocity));
    rt::Vec3 dir = rt::normalizedOrZero(rt::Vec3(f.x, 0.0f, f.z));
    float wantHeading = heading;
    float wantHeight;
    if (push >= kDeadZone) {
        dir = glm::normalize(groundDirection(cameraHeading(engine), screen / push));
        wantHeading = headingOf(dir);
        wantHeight = std::max(heightToClear(engine, p, dir, lookAhead,
                                            [](float, float top) { return top + kClearance; }),
                              ground + kOpenHeight);
        heldHeight_.reset();
    } else {
        if (!heldHeight_)
            heldHeight_ = p.y;
        wantHeight = *heldHeight_;
    }
    // The nose aims at the wanted height some way ahead.
    const float aim = std::max(kAimAhead, kAimTime * glm::length(velocity));
    // Towards a landing spot it glides down onto it, keeping clear of what stands before:
    // it aims at the glide path where it will be.
    bool landing = false;
    if (LandingSpot* spot = LandingSpot::nearestTo(engine, p)) {
        const float d = spot->flatDistance(p);
        const float glide =
            ground + kLandingHeight + std::max(0.0f, d - aim - spot->radius * 0.5f) * kGlideSlope;
        const rt::Vec3 toSpot = rt::normalizedOrZero(flat(spot->gameObject()->position() - p));
        // Only on the way to it (or over it): flying away, it keeps its height.
        const bool towards = d < spot->radius * 0.5f || glm::dot(dir, toSpot) > kGlideCone;
        if (towards && glide < wantHeight) {
            // On a straight line from here down to the spot, each solid on the way is
            // cleared by `kGlideClearance`.
            const float floor = ground + kLandingHeight;
            const float clear = heightToClear(
                engine, p, toSpot, d - spot->room - kLookWide, [&](float s, float top) {
                    return floor +
                           (top + kGlideClearance - floor) * d / std::max(d - s, spot->room);
                });
            wantHeight = std::max(glide, clear);
            landing = true;
            if (push < kDeadZone)
                heldHeight_ = wantHeight;
        }
    }
    wantHeight = std::min(wantHeight, kCeiling);
    // Coming down to land it may dive steeply: the flight model's soft floor levels it out.
    // and aims at a nearer point, so that it comes down before the spot, not after it.
    const float wantPitch =
        std::clamp(glm::degrees(std::atan2(wantHeight - p.y, landing ? aim * kDiveAim : aim)),
                   landing ? -kSteepestDive : -kSteepest, kSteepest);

    const rt::Vec2 limit = flight->LimitAxisControl;
    const float rollTarget = springRate(-bank, flight->roll, kSpring, steps);
    const float pitchTarget = springRate(wantPitch - pitch, flight->pitch, kSpring, steps);
    float headingOff = wrapDegrees(wantHeading - heading);
    if (std::fabs(headingOff) > kRightRound && turningRight_ != (headingOff > 0.0f))
        headingOff += turningRight_ ? 360.0f : -360.0f;
    turningRight_ = headingOff > 0.0f;
    const float turnTarget = push >= kDeadZone
                                 ? springRate(headingOff, flight->yaw, kTurnSpring, steps)
                                 : -(2.0f * kTurnSpring - 1.0f) * flight->yaw;
    auto over = [](float v, float gain) { return gain != 0.0f ? v / gain : 0.0f; };
    setAxes(engine,
            {{"Mouse X", std::clamp(over(rollTarget, flight->SpeedRoll), -limit.x, limit.x)},
             {"Mouse Y", std::clamp(over(pitchTarget, flight->SpeedPitch), -limit.y, limit.y)},
             {"Horizontal", std::clamp(over(turnTarget, flight->SpeedYaw), -1.0f, 1.0f)}});
}

}  // namespace game
