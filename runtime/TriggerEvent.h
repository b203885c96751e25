#pragma once
// A trigger event of a scene: when an object with the given tag enters the trigger volume
// of this object, a public operation (without argument) of a component on `target` is
// called ("SceneObject" with `show` set or cleared shows or hides the target instead).
// With `once` set it reacts to the first entry only.
#include <string>

#include "runtime/Script.h"

namespace rt {

class TriggerEvent final : public Script {
    RT_TYPE(TriggerEvent)
  public:
    std::string tag = "Player";
    SceneObject* target = nullptr;
    std::string component;  // type name, "SceneObject", or empty for the only match
    std::string operation;  // ignored for "SceneObject"
    bool show = false;      // for "SceneObject": show (true) or hide (false) the target
    bool once = true;

    void onTriggerEnter(SceneObject& other) override;
    static void registerType();

  private:
    bool fired_ = false;
};

}  // namespace rt
