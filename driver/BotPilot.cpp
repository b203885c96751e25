#include "driver/BotPilot.h"

#include <algorithm>
#include <cmath>

#include "level/WaterHit.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavGrid.h"
#include "runtime/navigation/NavObstacles.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"

namespace driver {

namespace {

// How the bot moves: the robot keeps a metre from walls, the ambulance more.
constexpr float kRobotRadius = 1.0f;
constexpr float kCarRadius = 2.4f;
// Rough speeds, to tell whether flying beats driving.
constexpr float kDriveSpeed = 13.0f;
constexpr float kFlySpeed = 40.0f;
constexpr float kTakeOff = 6.0f;

}  // namespace

double BotPilot::now() const {
    return engine_.time().unscaledTime;
}

void BotPilot::axis(const char* name, float v) {
    engine_.input().setAxis(name, v);
}

void BotPilot::stop() {
    for (const char* a :
         {"Horizontal", "Vertical", "CarSteer", "CarThrottle", "Mouse X", "Mouse Y"})
        axis(a, 0.0f);
}

void BotPilot::reset() {
    stop();
    plan_ = Plan{};
    decision_ = Decision::Undecided;
    airborne_ = false;
    landed_ = false;
    lastDistance_ = 1e9f;
    moving_ = false;
    lastProgressAt_ = now();
}

std::vector<rt::Bounds> BotPilot::obstacles(rt::SceneObject& mover, float feetY,
                                            float height) const {
    return moverObstacles(engine_, mover, feetY, height);
}

std::vector<rt::Vec3> BotPilot::planPath(rt::SceneObject& mover, const rt::Vec3& goal, float radius,
                                         float height, float cell) const {
    const rt::Vec3 from = mover.position();
    rt::NavGridSettings settings;
    settings.cellSize = cell;
    settings.agentRadius = radius;
    const rt::NavGrid grid(obstacles(mover, 0.0f, height), from, goal, settings);
    rt::NavPath path = grid.findPath(from, goal);
    if (!path.found)
        return {goal};
    if (path.corners.empty() || flatDistance(path.corners.back(), goal) > 0.1f)
        path.corners.push_back(goal);
    return path.corners;
}

float BotPilot::pathLength(const rt::Vec3& from, const std::vector<rt::Vec3>& corners) {
    float total = 0.0f;
    rt::Vec3 at = from;
    for (const rt::Vec3& c : corners) {
        total += flatDistance(at, c);
        at = c;
    }
    return total;
}

bool BotPilot::stuck(const rt::Vec3& pos) {
    if (glm::length(flat(pos - lastPos_)) > 1.0f) {
        lastPos_ = pos;
        lastProgressAt_ = now();
        return false;
    }
    return now() - lastProgressAt_ > 1.5;
}

// The corner to head for; plans again for a new goal, when stuck, and every few seconds
// (herds and pedestrians move).
rt::Vec3 BotPilot::nextCorner(Plan& plan, rt::SceneObject& mover, const rt::Vec3& goal,
                              float radius, float height, float cell, float reach) {
    const rt::Vec3 pos = mover.position();
    const bool isStuck = stuck(pos);
    if (!plan.valid || flatDistance(plan.goal, goal) > 0.5f || isStuck ||
        now() - plan.madeAt > 4.0) {
        plan.corners = planPath(mover, goal, radius, height, cell);
        plan.next = 0;
        plan.goal = goal;
        plan.valid = true;
        plan.madeAt = now();
        if (isStuck) {
            lastProgressAt_ = now();
            zigzagSide_ = -zigzagSide_;
        }
    }
    while (plan.next + 1 < plan.corners.size() &&
           flatDistance(pos, plan.corners[plan.next]) < reach)
        ++plan.next;
    return plan.corners[plan.next];
}

void BotPilot::walk(rt::SceneObject& robot, const rt::Vec3& goal) {
    const rt::Vec3 corner = nextCorner(plan_, robot, goal, kRobotRadius, 2.0f, 0.5f, 1.2f);
    rt::Vec3 d = flat(corner - robot.position());
    const float len = glm::length(d);
    rt::Vec3 dir = len > 1e-3f ? d / len : rt::Vec3(0.0f);
    if (detour_ > 1.0f && len > 1e-3f) {
        // A zigzag about the path: at an angle whose cosine is 1 / factor, so that it
        // walks `factor` metres for every metre it gains, turning every two seconds.
        if (now() - zigzagSince_ > 2.0) {
            zigzagSince_ = now();
            zigzagSide_ = -zigzagSide_;
        }
        const float a = std::acos(1.0f / detour_) * zigzagSide_;
        dir = rt::Vec3(dir.x * std::cos(a) - dir.z * std::sin(a), 0.0f,
                       dir.x * std::sin(a) + dir.z * std::cos(a));
    }
    axis("Horizontal", dir.x);
    axis("Vertical", dir.z);
}

void BotPilot::drive(rt::SceneObject& car, const rt::Vec3& goal) {
    const rt::Vec3 corner = nextCorner(plan_, car, goal, kCarRadius, 1.8f, 1.0f, 5.0f);
    const rt::Vec3 f = car.forward();
    const rt::Vec3 d = flat(corner - car.position());
    const float angle = turnAngle(f, d);
    const float steer = std::clamp(angle / 0.5f, -1.0f, 1.0f);
    // The speed a driver would take: slow for a sharp turn and near the end, the throttle
    // easing towards it (pulling back brakes).
    const float dt = std::max(engine_.time().deltaTime(), 1e-3f);
    const float speed = glm::length(flat(car.position() - lastCarPos_)) / dt;
    lastCarPos_ = car.position();
    const float dist = glm::length(d);
    float want = 20.0f;
    if (std::fabs(angle) > 0.35f)
        want = std::fabs(angle) > 1.0f ? 5.0f : 9.0f;
    if (flatDistance(car.position(), goal) < 15.0f)
        want = std::min(want, 8.0f);
    else if (dist < 14.0f && plan_.next + 1 < plan_.corners.size())
        want = std::min(want, 12.0f);
    if (detour_ > 1.0f)
        want /= detour_;
    axis("CarSteer", steer);
    axis("CarThrottle", std::clamp((want - speed) / 3.0f, -1.0f, 1.0f));
}

// The height to fly at between two points: clear of everything in the way.
float BotPilot::cruiseHeight(const rt::Vec3& from, const rt::Vec3& to) const {
    float top = 0.0f;
    rt::PhysicsWorld* world = rt::findPhysics(engine_);
    if (world) {
        const rt::Vec3 lo = glm::min(from, to) - rt::Vec3(6.0f, 0.0f, 6.0f);
        const rt::Vec3 hi = glm::max(from, to) + rt::Vec3(6.0f, 0.0f, 6.0f);
        for (rt::Collider* c : world->staticColliders()) {
            const rt::Bounds b = c->bounds();
            if (b.max().x < lo.x || b.min().x > hi.x || b.max().z < lo.z || b.min().z > hi.z)
                continue;
            if (b.size().x > 300.0f || b.size().z > 300.0f)
                continue;  // the ground
            top = std::max(top, b.max().y);
        }
    }
    return std::clamp(top + 6.0f, 10.0f, 60.0f);
}

// Whether a collider taller than the ambulance's height stands near the straight line from
// `p` to the door (the door's own surroundings excepted).
bool BotPilot::somethingInTheWay(const rt::Vec3& p, const rt::Vec3& goal) const {
    rt::PhysicsWorld* world = rt::findPhysics(engine_);
    if (!world)
        return false;
    const rt::Vec3 d = flat(goal - p);
    const float length = glm::length(d);
    for (float s = 0.0f; s < length - 8.0f; s += 2.0f) {
        const rt::Vec3 at = p + d * (s / length);
        const rt::Bounds probe{rt::Vec3(at.x, p.y / 2.0f, at.z),
                               rt::Vec3(4.0f, p.y / 2.0f + 2.0f, 4.0f)};
        for (rt::Collider* c : world->overlapBounds(probe)) {
            if (!c->isStatic())
                continue;
            const rt::Bounds b = c->bounds();
            if (b.size().x < 300.0f && b.max().y > p.y - 4.0f)
                return true;
        }
    }
    return false;
}

bool BotPilot::fly(rt::SceneObject& ambulance, const rt::Vec3& goal) {
    if (landed_)
        return false;
    if (!airborne_) {
        if (detour_ > 1.0f)
            decision_ = Decision::Drive;
        if (decision_ == Decision::Undecided) {
            const std::vector<rt::Vec3> road = planPath(ambulance, goal, kCarRadius, 1.8f, 1.0f);
            const float driveLength = pathLength(ambulance.position(), road);
            // Land on the road this far short of the door and drive the rest.
            landing_ = landingSpot(ambulance.position(), road);
            const float flyTime = kTakeOff +
                                  flatDistance(ambulance.position(), landing_) / kFlySpeed +
                                  std::min(driveLength, 18.0f) / kDriveSpeed;
            decision_ = flyTime < driveLength / kDriveSpeed ? Decision::Fly : Decision::Drive;
        }
        if (decision_ == Decision::Drive)
            return false;
        if (!press_(kFly))
            return false;
        airborne_ = true;
        moving_ = false;
        cruise_ = cruiseHeight(ambulance.position(), landing_);
        stop();
        return true;
    }
    const rt::Vec3 p = ambulance.position();
    const rt::Vec3 f = ambulance.forward();
    const float distance = flatDistance(p, landing_);
    const float pitch = glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    // Over the landing spot with the nose level: back to the ground, where it drops onto
    // its wheels and drives on.
    // Close by, or closest now and the spot falling behind: down here.
    const bool passing = distance < 30.0f && distance > lastDistance_;
    lastDistance_ = distance;
    if ((distance < 14.0f || passing) && std::fabs(pitch) < 6.0f && roomAt(p) > 3.0f &&
        press_(kDrive)) {
        landed_ = true;
        plan_ = Plan{};
        stop();
        return false;
    }
    const float wantPitch = std::clamp(
        glm::degrees(std::atan2(cruise_ - p.y, std::max(distance, 1.0f))) * 3.0f, -20.0f, 25.0f);
    const float pitchRate = (pitch - lastPitch_) / std::max(engine_.time().deltaTime(), 1e-3f);
    lastPitch_ = pitch;
    axis("Mouse X", 0.0f);
    axis("Mouse Y", std::clamp((wantPitch - pitch) * 0.06f - pitchRate * 0.02f, -1.0f, 1.0f));
    const float angle = glm::degrees(turnAngle(f, flat(landing_ - p)));
    axis("Horizontal", std::clamp(angle / 20.0f, -1.0f, 1.0f));
    // Turn on the spot first, then go.
    const bool wantMoving = moving_ || std::fabs(angle) < 15.0f;
    if (wantMoving != moving_ && press_(wantMoving ? kGo : kStop))
        moving_ = wantMoving;
    return true;
}

// Where to come down: on the road near its end, at the spot with the most room around it,
// so that the ambulance lands clear of every building whatever its drift.
// Distance on the ground from `q` to the nearest wall, building or other obstacle.
float BotPilot::roomAt(const rt::Vec3& q) const {
    float room = 1e9f;
    if (rt::PhysicsWorld* world = rt::findPhysics(engine_))
        for (rt::Collider* c : world->staticColliders()) {
            const rt::Bounds b = c->bounds();
            if (b.size().x > 300.0f || b.max().y < 1.0f)
                continue;
            const float dx = std::max({b.min().x - q.x, 0.0f, q.x - b.max().x});
            const float dz = std::max({b.min().z - q.z, 0.0f, q.z - b.max().z});
            room = std::min(room, std::hypot(dx, dz));
        }
    for (WaterHit* w : engine_.componentsOfType<WaterHit>(true))
        if (auto* c = w->gameObject()->getComponent<rt::Collider>()) {
            const rt::Bounds b = c->bounds();
            const float dx = std::max({b.min().x - q.x, 0.0f, q.x - b.max().x});
            const float dz = std::max({b.min().z - q.z, 0.0f, q.z - b.max().z});
            room = std::min(room, std::hypot(dx, dz));
        }
    return room;
}

rt::Vec3 BotPilot::landingSpot(const rt::Vec3& from, const std::vector<rt::Vec3>& road) const {
    rt::Vec3 best = pointBefore(from, road, 15.0f);
    float bestRoom = -1.0f;
    for (float before = 10.0f; before <= 40.0f; before += 2.0f) {
        const rt::Vec3 q = pointBefore(from, road, before);
        // Room beyond 10 m is as good as 10 m; then nearer the door wins.
        const float room = std::min(roomAt(q), 10.0f) - before * 0.01f;
        if (room > bestRoom) {
            bestRoom = room;
            best = q;
        }
    }
    return best;
}

// The point `before` metres short of the end of the path, measured along it.
rt::Vec3 BotPilot::pointBefore(const rt::Vec3& from, const std::vector<rt::Vec3>& corners,
                               float before) {
    std::vector<rt::Vec3> pts{from};
    pts.insert(pts.end(), corners.begin(), corners.end());
    float left = before;
    for (size_t k = pts.size() - 1; k > 0; --k) {
        const float seg = flatDistance(pts[k - 1], pts[k]);
        if (seg >= left)
            return pts[k] + (pts[k - 1] - pts[k]) * (left / seg);
        left -= seg;
    }
    return from;
}

}  // namespace driver
