#pragma once
// A rescue volume: named "Cube1" it is the pick-up (the animal goes onto the robot's
// stretcher), named "Cube2" the drop-off (the delivery wins the level).
#include "runtime/Script.h"

class ZMtrigger : public rt::Script {
    RT_TYPE(ZMtrigger)
  public:
    rt::SceneObject* waving1 = nullptr;         // the waiting, waving animal
    rt::SceneObject* backHomeScreen = nullptr;  // the panel backH hides

    static void registerType();

    void backH();

    rt::Routine Cube1Trigger1();  // the pick-up
    // The delivery, the routine "compl" (a reserved word of C++, hence the longer name).
    rt::Routine complRoutine();

    void onTriggerEnter(rt::SceneObject& other) override;

  private:
    bool delivered_ = false;
};
