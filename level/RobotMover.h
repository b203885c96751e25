#pragma once
// The robot the player walks: the joystick (or keyboard) axes "Horizontal" and "Vertical"
// move it over the ground through its character controller, in world directions (x and
// z), turning it to face where it walks; it falls when nothing holds it up.
#include <string>

#include "runtime/Script.h"

namespace rt {
class CharacterController;
}

class RobotMover : public rt::Script {
    RT_TYPE(RobotMover)
  public:
    float speed = 8.0f;     // units per second at full deflection
    float gravity = 30.0f;  // units per second squared
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void onFirstFrame() override;
    void onFrame() override;
    static void registerType();

  private:
    rt::CharacterController* controller_ = nullptr;
    float fall_ = 0.0f;
};
