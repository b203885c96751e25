#include "driver/HumanPilot.h"

#include <algorithm>
#include <cmath>

#include "level/LandingSpot.h"
#include "level/PlayArea.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavGrid.h"
#include "runtime/physics/RigidBody.h"

namespace driver {

namespace {

// How far a person on the screen sees around the robot and the ambulance, and from the air.
constexpr float kSightOnFoot = 30.0f;
constexpr float kSightDriving = 40.0f;
constexpr float kSightOfTheSpot = 150.0f;
// The robot keeps a metre from walls, the ambulance more; a person keeps well off water.
constexpr float kWaterMargin = 1.5f;
constexpr float kRobotRadius = 1.0f;
constexpr float kCarRadius = 2.4f;
// Flying is worth it when the goal lies this far, or the way in sight is this much longer
// than the straight line, or driving has got nowhere for a while.
constexpr float kFlyBeyond = 150.0f;
constexpr float kDetourToFly = 1.4f;
constexpr double kDrivingPatience = 12.0;
// Coming down: the wheels out this low and this near the landing spot.
constexpr float kLandNear = 12.0f;
constexpr float kStopNear = 35.0f;
constexpr float kLowEnough = 8.0f;
constexpr double kLongestFlight = 30.0;
// The thumb: off by 15-25 degrees, drawn afresh every half second; corners overrun a
// third of the time, for a quarter to half a second more.
constexpr double kThumbEvery = 0.5;
constexpr double kOvershootChance = 0.3;
// A driver eases off this far before a corner sharper than 45 degrees.
constexpr float kSlowBeforeCorner = 15.0f;

rt::Vec3 towards(const rt::Vec3& from, const rt::Vec3& to) {
    return rt::normalizedOrZero(flat(to - from));
}

}  // namespace

HumanPilot::HumanPilot(rt::Engine& engine, Press press, Press shown, uint64_t seed)
    : engine_(engine), press_(std::move(press)), shown_(std::move(shown)), random_(seed) {
    reaction_ = static_cast<float>(uniform(0.25, 0.4));
}

double HumanPilot::now() const {
    return engine_.time().time;
}

// Drawn from the raw bits, so that a seed gives the same numbers with every library.
double HumanPilot::uniform(double lo, double hi) {
    const double u = static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * u;
}

void HumanPilot::stop() {
    intents_.clear();
    heldMode_ = game::StickMode::None;
    heldStick_ = rt::Vec2(0.0f);
    axes_.apply(engine_, game::StickMode::None, {});
}

void HumanPilot::reset() {
    stop();
    robotSight_ = Sight{};
    carSight_ = Sight{};
    plan_ = Plan{};
    air_ = Air::Undecided;
    flew_ = false;
    flySeenAt_ = goSeenAt_ = stopSeenAt_ = driveSeenAt_ = -1.0;
    moving_ = false;
    bestDistance_ = 1e9f;
    bestAt_ = now();
    overshootUntil_ = -1e9;
    lastWay_ = rt::Vec3(0.0f);
}

// Marks as seen every obstacle within `range` of `at` on the ground.
void HumanPilot::look(Sight& sight, rt::SceneObject& mover, float height, const rt::Vec3& at,
                      float range) {
    if (!sight.made) {
        sight.all = moverObstacles(engine_, mover, 0.0f, height, kWaterMargin);
        sight.seen.assign(sight.all.size(), 0);
        sight.made = true;
    }
    for (size_t i = 0; i < sight.all.size(); ++i) {
        if (sight.seen[i])
            continue;
        const rt::Bounds& b = sight.all[i];
        const float dx = std::max({b.min().x - at.x, 0.0f, at.x - b.max().x});
        const float dz = std::max({b.min().z - at.z, 0.0f, at.z - b.max().z});
        if (std::hypot(dx, dz) < range) {
            sight.seen[i] = 1;
            ++sight.seenCount;
        }
    }
}

// The way on: the next corner of a path through what it has seen (the unseen taken as
// open), planned again when more came into view, the goal moved, or now and then; past a
// corner it sometimes runs on the way it was going.
rt::Vec3 HumanPilot::headFor(Sight& sight, rt::SceneObject& mover, const rt::Vec3& goal,
                             float radius, float cell, float reach) {
    const rt::Vec3 pos = mover.position();
    const bool newGoal = flatDistance(plan_.goal, goal) > 0.5f || plan_.corners.empty();
    const bool sawMore = sight.seenCount > plan_.seenWhenMade && now() - plan_.madeAt > 0.5;
    if (newGoal || sawMore || now() - plan_.madeAt > 3.0) {
        std::vector<rt::Bounds> known;
        for (size_t i = 0; i < sight.all.size(); ++i)
            if (sight.seen[i])
                known.push_back(sight.all[i]);
        rt::NavGridSettings settings;
        settings.cellSize = cell;
        settings.agentRadius = radius;
        const rt::NavGrid grid(known, pos, goal, settings);
        rt::NavPath path = grid.findPath(pos, goal);
        plan_.corners = path.found ? path.corners : std::vector<rt::Vec3>{};
        if (plan_.corners.empty() || flatDistance(plan_.corners.back(), goal) > 0.1f)
            plan_.corners.push_back(goal);
        plan_.next = 0;
        plan_.goal = goal;
        plan_.seenWhenMade = sight.seenCount;
        plan_.madeAt = now();
    }
    while (plan_.next + 1 < plan_.corners.size() &&
           flatDistance(pos, plan_.corners[plan_.next]) < reach) {
        if (uniform(0.0, 1.0) < kOvershootChance && lastWay_ != rt::Vec3(0.0f)) {
            overshootUntil_ = now() + uniform(0.25, 0.6);
            overshootDirection_ = lastWay_;
        }
        ++plan_.next;
    }
    if (overshootUntil_ > now() && overshootDirection_ != rt::Vec3(0.0f))
        return overshootDirection_;
    lastWay_ = towards(pos, plan_.corners[plan_.next]);
    return lastWay_;
}

// What the thumb does with a direction on the ground: the stick pushed that way on the
// screen, off by the thumb's error, acted on a reaction time later.
void HumanPilot::push(game::StickMode mode, const rt::Vec3& worldDirection, float amount) {
    if (now() - thumbSince_ >= kThumbEvery) {
        thumbSince_ = now();
        thumbError_ = static_cast<float>(uniform(15.0, 25.0) * (uniform(0.0, 1.0) < 0.5 ? -1 : 1));
    }
    const rt::Vec3 h = game::cameraHeading(engine_);
    const rt::Vec3 right(h.z, 0.0f, -h.x);
    rt::Vec2 s(glm::dot(worldDirection, right), glm::dot(worldDirection, h));
    const float a = glm::radians(thumbError_);
    s = rt::Vec2(s.x * std::cos(a) - s.y * std::sin(a), s.x * std::sin(a) + s.y * std::cos(a));
    const float length = glm::length(s);
    intents_.push_back({now(), mode, length > 1e-6f ? s * (amount / length) : rt::Vec2(0.0f)});
    act();
}

void HumanPilot::act() {
    while (!intents_.empty() && intents_.front().at <= now() - reaction_) {
        heldMode_ = intents_.front().mode;
        heldStick_ = intents_.front().stick;
        intents_.pop_front();
    }
    axes_.apply(engine_, heldMode_, {heldStick_.x, heldStick_.y});
}

// A button pressed a reaction time after it came on screen and the moment for it came
// (`when`); `since` keeps when that was.
bool HumanPilot::pressLater(const char* path, bool when, double& since) {
    if (!when || !shown_(path)) {
        since = -1.0;
        return false;
    }
    if (since < 0.0)
        since = now();
    if (now() - since < reaction_)
        return false;
    since = -1.0;
    return press_(path);
}

bool HumanPilot::progressStalled(const rt::Vec3& pos, const rt::Vec3& goal, double patience) {
    const float d = flatDistance(pos, goal);
    if (d < bestDistance_ - 2.0f) {
        bestDistance_ = d;
        bestAt_ = now();
    }
    return now() - bestAt_ > patience;
}

void HumanPilot::walk(rt::SceneObject& robot, const rt::Vec3& goal) {
    look(robotSight_, robot, 2.0f, robot.position(), kSightOnFoot);
    push(game::StickMode::Robot, headFor(robotSight_, robot, goal, kRobotRadius, 0.5f, 1.2f), 1.0f);
}

void HumanPilot::drive(rt::SceneObject& car, const rt::Vec3& goal) {
    look(carSight_, car, 1.8f, car.position(), kSightDriving);
    const rt::Vec3 way = headFor(carSight_, car, goal, kCarRadius, 1.0f, 5.0f);
    // Easing off the stick near the goal and before a sharp corner, as a driver brakes.
    const rt::Vec3 pos = car.position();
    float amount = flatDistance(pos, goal) < 12.0f ? 0.6f : 1.0f;
    if (plan_.next + 1 < plan_.corners.size()) {
        const rt::Vec3& corner = plan_.corners[plan_.next];
        const float turn = std::fabs(
            turnAngle(towards(pos, corner), towards(corner, plan_.corners[plan_.next + 1])));
        if (flatDistance(pos, corner) < kSlowBeforeCorner && turn > glm::radians(45.0f))
            amount = std::min(amount, 0.45f);
    }
    push(game::StickMode::Ground, way, amount);
}

bool HumanPilot::fly(rt::SceneObject& ambulance, const rt::Vec3& goal) {
    const rt::Vec3 p = ambulance.position();
    switch (air_) {
        case Air::Undecided: {
            // A road that looks straight and clear is driven; a goal that lies far, or
            // behind what is in sight, is flown to.
            look(carSight_, ambulance, 1.8f, p, kSightDriving);
            headFor(carSight_, ambulance, goal, kCarRadius, 1.0f, 5.0f);
            float road = 0.0f;
            rt::Vec3 at = p;
            for (const rt::Vec3& c : plan_.corners) {
                road += flatDistance(at, c);
                at = c;
            }
            const float straight = flatDistance(p, goal);
            air_ = straight > kFlyBeyond || road > kDetourToFly * straight ? Air::TakingOff
                                                                           : Air::Driving;
            bestDistance_ = 1e9f;
            bestAt_ = now();
            return fly(ambulance, goal);
        }
        case Air::Driving:
            // Got nowhere on the road for a while: up and over.
            if (progressStalled(p, goal, kDrivingPatience))
                air_ = Air::TakingOff;
            return false;
        case Air::Landed:
            return false;
        case Air::TakingOff:
            if (!shown_(kGo)) {
                if (!pressLater(kFly, true, flySeenAt_))
                    axes_.apply(engine_, game::StickMode::None, {});
                return true;
            }
            if (pressLater(kGo, true, goSeenAt_)) {
                air_ = Air::Flying;
                moving_ = true;
                flew_ = true;
                airSince_ = now();
            }
            return true;
        case Air::Flying:
            break;
    }
    // In the air: towards the landing spot once it is in sight, else the goal's arrow.
    LandingSpot* spot = LandingSpot::nearestTo(engine_, p);
    const bool spotInSight = spot && spot->flatDistance(p) < kSightOfTheSpot;
    const rt::Vec3 target = spotInSight ? spot->gameObject()->position() : goal;
    push(game::StickMode::Fly, towards(p, target), 1.0f);
    PlayArea* area = PlayArea::current(engine_);
    const float height = p.y - (area ? area->groundY : 0.0f);
    const auto* body = ambulance.getComponent<rt::RigidBody>();
    const float speed = body ? glm::length(body->velocity) : 0.0f;
    // Near the spot it stops to come down turning on the spot, rather than circle it;
    // stopped short of it, it goes on again.
    const float toSpot = flatDistance(p, target);
    if (spotInSight && moving_ && toSpot < kStopNear && pressLater(kStop, true, stopSeenAt_))
        moving_ = false;
    else if (spotInSight && !moving_ && speed < 2.0f && toSpot > kLandNear &&
             pressLater(kGo, true, goSeenAt_))
        moving_ = true;
    // Low by the spot (allowing for the way it flies on while the thumb gets there), or
    // stopped over it, or up too long: wheels down, and drive the rest.
    const float near = kLandNear + speed * reaction_;
    const bool down = (spotInSight && toSpot < near && (height < kLowEnough || speed < 2.0f)) ||
                      now() - airSince_ > kLongestFlight;
    if (pressLater(kDrive, down, driveSeenAt_)) {
        air_ = Air::Landed;
        plan_ = Plan{};
        stop();
        return false;
    }
    return true;
}

}  // namespace driver
