#pragma once
// The ground ambulance's driving: an arcade car on a RigidBody of the same object. Every
// physics step it reads throttle, brake and steering, turns about the world up axis and
// sets the body's velocity along its heading (full grip: no sliding sideways), keeping the
// vertical part so that gravity holds it on the ground. The world then moves the body
// against the level, so a wall stops it; the speed is read back from the body each step, so
// a stopped car starts again from rest.
//
// Controls: the input axes named by `throttleAxis`, `steeringAxis` and `brakeAxis` (when
// `useInputAxes`), plus the on-screen buttons bound to Accelerate, Reverse, Brake,
// SteerLeft and SteerRight (true while held), summed and clamped to -1..1 (brake 0..1).
// Throttle against the direction of travel brakes first, then drives backwards.
#include <string>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class RigidBody;

class GroundVehicle final : public Component {
    RT_TYPE(GroundVehicle)
  public:
    float maxSpeed = 20.0f;  // forward, units per second
    float maxReverseSpeed = 6.0f;
    float acceleration = 8.0f;         // at full throttle, units per second squared
    float brakeDeceleration = 20.0f;   // at full brake
    float rollingDeceleration = 2.0f;  // with no throttle
    float turnRate = 60.0f;            // degrees per second at full steering and speed
    float fullTurnSpeed = 5.0f;        // below this speed the car turns proportionally less
    bool useInputAxes = true;
    std::string throttleAxis = "Vertical";
    std::string steeringAxis = "Horizontal";
    std::string brakeAxis = "Brake";

    // Held buttons of the ground controls.
    void Accelerate(bool held) { accelerateHeld_ = held; }
    void Reverse(bool held) { reverseHeld_ = held; }
    void Brake(bool held) { brakeHeld_ = held; }
    void SteerLeft(bool held) { leftHeld_ = held; }
    void SteerRight(bool held) { rightHeld_ = held; }

    // The controls in force this step, after summing and clamping.
    float throttle() const;
    float steering() const;
    float brake() const;
    // Signed speed of the body along the heading (0 without a body).
    float speed() const;

    void onPhysicsStep() override;

  private:
    float axis(const std::string& name) const;

    bool accelerateHeld_ = false;
    bool reverseHeld_ = false;
    bool brakeHeld_ = false;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    bool reportedMissingBody_ = false;
};

}  // namespace rt
