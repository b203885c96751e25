#pragma once
// The water hazard: the player touching it fails the level, on every touch.
#include "runtime/Script.h"

class WaterHit final : public rt::Script {
    RT_TYPE(WaterHit)
  public:
    static void registerType();

    void onTriggerEnter(rt::SceneObject& other) override;
};
