#pragma once
// A camera rig that circles a target object at a fixed distance and height, always looking
// at it. The turn follows a named input axis (the drag of a touch pad or joystick) and an
// optional steady drift, in degrees per second of game time.
#include <string>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class OrbitCamera final : public Component {
    RT_TYPE(OrbitCamera)
  public:
    SceneObject* target = nullptr;
    float distance = 6.0f;
    float height = 2.5f;
    std::string axis = "Mouse X";
    float degreesPerUnit = 120.0f;  // per second, at a full deflection of the axis
    float driftDegreesPerSecond = 0.0f;
    float angle = 0.0f;  // degrees about the world up axis, 0 = behind the target

    void onAfterFrame() override;
};

}  // namespace rt
