#pragma once
// A rescue volume, the twin of ZMtrigger: named "Cube1" it is the pick-up, named "Cube2"
// the drop-off that wins the level.
#include "runtime/Script.h"

class ZTriggerM : public rt::Script {
    RT_TYPE(ZTriggerM)
  public:
    rt::SceneObject* waving = nullptr;  // the waiting, waving animal

    static void registerType();

    rt::Routine Cube1Trigger();  // the pick-up
    rt::Routine comp();          // the delivery

    void onTriggerEnter(rt::SceneObject& other) override;

  private:
    bool delivered_ = false;
};
