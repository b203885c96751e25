#pragma once
// A chase camera: stays behind and above a target object, turned with it, easing towards
// that place so that quick turns of the target do not jerk the view.
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class FollowCamera final : public Component {
    RT_TYPE(FollowCamera)
  public:
    SceneObject* target = nullptr;
    float distance = 8.0f;
    float height = 3.0f;
    // How quickly the camera closes the gap to its place, per second (0: it does not move;
    // large: it sits on its place every frame).
    float followRate = 5.0f;

    void onAfterFrame() override;
};

}  // namespace rt
