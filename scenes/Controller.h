#pragma once
// An animal on the walkable ground: raising isDangerAround sends it running to one of the
// level's four flee points, drawn at random (one flight per raise); once isDied is set its
// navigation agent is switched off for good.
#include <cstdint>

#include "runtime/Script.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/physics/RigidBody.h"

class Controller : public rt::Script {
    RT_TYPE(Controller)
  public:
    rt::RigidBody* rb = nullptr;     // the animal's body; the behaviour leaves it alone
    rt::NavAgent* agent = nullptr;   // fetched on creation
    rt::ClipPlayer* anim = nullptr;  // fetched on creation, not used further
    rt::Animator* anims = nullptr;   // fetched on creation: "idle" and "run"
    bool isDangerAround = false;     // raised by the scene's content, consumed here
    bool isDied = false;             // raised by the scene's content

    // The flee point for a draw r from 1 to 999 (four bands of 250, 250, 250 and 249).
    static rt::Vec3 fleePoint(int32_t r);

    void onCreate() override;
    void onFrame() override;
    static void registerType();

  private:
    void flee();
};
