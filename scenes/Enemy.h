#pragma once
// A pedestrian wandering about the level on its own. Every 101 to 500 frames it decides
// on a random target in the square from -200 to 199 around the world origin and whether
// to walk there or stand; every frame it turns smoothly towards the target, plays its
// walking or standing clip, steers its move direction towards the target at the rate Slip
// and moves through its character controller, with a simple gravity of its own (the fall
// speed is kept, not reset, once it stands on the ground again).
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Script.h"
#include "runtime/physics/CharacterController.h"

class Enemy : public rt::Script {
    RT_TYPE(Enemy)
  public:
    float GravityMult = 1.0f;
    float Slip = 10.0f;
    rt::SceneObject* Myself = nullptr;  // whose clip player shows the poses; unset: our own
    float Speed = 3.0f;
    std::vector<std::string> footstepSound;  // clip names; the behaviour plays none
    rt::Vec3 targetPosition{0.0f};
    int32_t timethink = 0;  // frames until the next decision
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    float DistanceToGround = 0.1f;

    bool GroundChecking();

    // Read-only views of the private state, for the renderer's debug view and tests.
    float fallVelocity() const { return fallvelocity; }
    rt::Vec3 currentMoveDirection() const { return moveDirection; }
    int32_t currentState() const { return state; }
    bool grounded() const { return isGrounded; }

    void onFirstFrame() override;
    void onFrame() override;
    static void registerType();

  private:
    void decide();
    void steer(float dt, const rt::Vec3& towardsTarget);

    float fallvelocity = 0.0f;  // negative is down
    rt::Vec3 moveDirection{0.0f};
    int32_t state = 0;  // 0 walk towards the target, 1 stand still
    rt::CharacterController* characterController = nullptr;
    bool isGrounded = false;
};
