#pragma once
// Turns its object as the pointer moves sideways, whether or not a button is held.
//
// Each frame the object turns about the axis through its own position whose direction is
// the player's world position (the vector from the world origin to the player), by
// (sideways pointer movement in pixels since last frame) × (frame time) degrees. The turn
// is SceneObject::rotateAround: angles in degrees, and a positive angle turns the way the
// engine's rotations do (Math.h), e.g. +90 about the up axis turns forward (0, 0, 1) into
// right (1, 0, 0). A player standing at the world origin gives no axis and no turn.
#include "runtime/Script.h"

class RuntimeCheck : public rt::Script {
    RT_TYPE(RuntimeCheck)
  public:
    void onFirstFrame() override;
    void onFrame() override;
    static void registerType();

  private:
    rt::SceneObject* player = nullptr;
    rt::Vec2 pos{0.0f};
    rt::Vec2 prevPos{0.0f};
    rt::Vec2 deltaPos{0.0f};
};
