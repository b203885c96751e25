#pragma once
// Spins a prop about its own up axis: -speed degrees per second of game time, so it
// stands still while the game is paused.
#include "runtime/Script.h"

class Rotate : public rt::Script {
    RT_TYPE(Rotate)
  public:
    float speed = 0.0f;  // degrees per second

    void onFrame() override;
    static void registerType();
};
