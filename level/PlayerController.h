#pragma once
// Feeds the flight model on the same object every frame from the fly controls' joystick
// axes "Mouse X" (horizontal stick), "Mouse Y" (vertical stick) and "Horizontal" (turn).
// In simple control the horizontal stick both rolls and turns, and the velocity is eased.
#include "runtime/Script.h"

class FlightSystem;

class PlayerController : public rt::Script {
    RT_TYPE(PlayerController)
  private:
    FlightSystem* flight = nullptr;

  public:
    bool Active = true;
    bool SimpleControl = false;

  private:
    bool directVelBack = true;

  public:
    static void registerType();

    void onFirstFrame() override;
    void onFrame() override;
};
