#pragma once
// The on-screen stick, turned into the input axes of the controls in play. One rule for
// every mode: the stick's direction is a direction on the screen, and the player goes that
// way, whatever way the robot or the ambulance faces.
//
//   robot   "Horizontal", "Vertical": the screen direction on the ground, seen from the
//           camera in view.
//   ground  "CarSteer", "CarThrottle", "CarBrake": the screen direction is the heading the
//           driver wants; the ambulance steers towards it and drives forward, or, when it
//           lies behind, backs up while its nose swings round to it. Held against a wall
//           that stops it, the ambulance backs off (or pulls away) for a moment and tries
//           again turned, so no reset is needed.
//   fly     "Mouse X", "Mouse Y", "Horizontal": the screen direction is the heading to fly;
//           the ambulance turns to it with its wings kept level and climbs clear of what
//           stands ahead. Let go, it levels itself and holds its height; near a landing
//           spot it comes down onto the spot. The flight model's own rules and numbers are
//           untouched: only what is written to its axes is chosen here.
//
// The page's stick and the headless player model both go through this one mapping, once a
// frame before the engine's frame.
#include <optional>
#include <string_view>

#include "runtime/Engine.h"
#include "runtime/Math.h"

namespace game {

enum class StickMode { None, Robot, Ground, Fly };

// "robot", "ground", "fly"; "" is None; anything else is no mode.
std::optional<StickMode> stickModeNamed(std::string_view name);

struct Stick {
    float x = 0.0f;      // right, -1..1
    float y = 0.0f;      // up the screen, -1..1
    float brake = 0.0f;  // the desktop's brake key, 0..1 (ground only)
};

class StickAxes {
  public:
    // Writes this frame's axes of `mode` for `stick`; a change of mode first lets go of the
    // axes of the mode left.
    void apply(rt::Engine& engine, StickMode mode, Stick stick);

    // The stick's push below which it counts as let go.
    static constexpr float kDeadZone = 0.2f;

  private:
    void robot(rt::Engine& engine, rt::Vec2 screen);
    void ground(rt::Engine& engine, rt::Vec2 screen, float brake);
    void fly(rt::Engine& engine, rt::Vec2 screen);

    StickMode mode_ = StickMode::None;
    // Driving: backing up towards a heading behind, and the moment a push stopped moving.
    bool reversing_ = false;
    double stalledSince_ = -1.0;
    double escapeUntil_ = -1.0;
    // Flying: the height held with the stick let go, and the way it turns.
    std::optional<float> heldHeight_;
    bool turningRight_ = true;
};

// Up the screen of the camera in view, as a direction on the ground (the world's forward
// without a camera).
rt::Vec3 cameraHeading(const rt::Engine& engine);

// A screen direction (x right, y up) as a direction on the ground, seen from `heading`.
rt::Vec3 groundDirection(const rt::Vec3& heading, rt::Vec2 screen);

}  // namespace game
