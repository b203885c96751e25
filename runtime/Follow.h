#pragma once
// Keeps its object at another object (plus an offset) after every frame: `target` when
// set, else the first active object tagged `tag`. Cameras and carried items use it to
// stay with whichever player object is in play.
#include <string>

#include "runtime/Math.h"
#include "runtime/Script.h"

namespace rt {

class Follow final : public Script {
    RT_TYPE(Follow)
  public:
    SceneObject* target = nullptr;
    std::string tag = "Player";
    Vec3 offset{0.0f};
    bool copyRotation = false;

    void onAfterFrame() override;
    static void registerType();
};

}  // namespace rt
