#pragma once
// A one-shot warning volume: shows its text while the game runs at 1 % speed for 2 s of
// real time, then removes itself.
#include "runtime/Script.h"

class AlertScript : public rt::Script {
    RT_TYPE(AlertScript)
  public:
    rt::SceneObject* AlertText = nullptr;

    static void registerType();

    rt::Routine textoff();

    void onTriggerEnter(rt::SceneObject& other) override;
};
