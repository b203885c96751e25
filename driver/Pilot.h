#pragma once
// The hands of a player of the headless driver: one frame at a time it walks the robot,
// drives or flies the ambulance towards a goal, through the input axes and the on-screen
// buttons a person uses. The demo's bot (BotPilot) and the human-like player (HumanPilot)
// are two of them.
#include <cmath>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"

namespace rt {
class SceneObject;
}

namespace driver {

// The ambulance's buttons: take off, go and stop in the air, back to the ground.
inline constexpr const char* kFly = "/Canvas/AmbulanceControls/FlyButton";
inline constexpr const char* kGo = "/Canvas/AmbulanceControls/FlyControls/Move";
inline constexpr const char* kStop = "/Canvas/AmbulanceControls/FlyControls/Stop";
inline constexpr const char* kDrive = "/Canvas/AmbulanceControls/GroundButton";

inline rt::Vec3 flat(rt::Vec3 v) {
    v.y = 0.0f;
    return v;
}

inline float flatDistance(const rt::Vec3& a, const rt::Vec3& b) {
    return glm::length(flat(b - a));
}

// Signed angle in radians from the heading `f` to the direction `d`, positive to the right.
inline float turnAngle(const rt::Vec3& f, const rt::Vec3& d) {
    return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z);
}

// What blocks a mover: the level's static colliders in its height band, and the water it
// must not touch (trigger volumes, which the navigation grid would walk through), kept
// `waterMargin` metres further off.
std::vector<rt::Bounds> moverObstacles(rt::Engine& engine, rt::SceneObject& mover, float feetY,
                                       float height, float waterMargin = 0.5f);

class Pilot {
  public:
    virtual ~Pilot() = default;
    virtual void walk(rt::SceneObject& robot, const rt::Vec3& goal) = 0;
    virtual void drive(rt::SceneObject& car, const rt::Vec3& goal) = 0;
    // Flies when the ambulance is airborne or flying is worth it; false: drive instead.
    virtual bool fly(rt::SceneObject& ambulance, const rt::Vec3& goal) = 0;
    // Hands off the sticks (while a briefing or a cutscene holds the screen).
    virtual void stop() = 0;
    // A new level: forget plans and decisions.
    virtual void reset() = 0;
    virtual bool flew() const = 0;
};

}  // namespace driver
