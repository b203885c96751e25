#pragma once
// A button: pressing it calls its bound operations in order, when it is shown and
// interactable, and plays its `sound` (when set) as it does.
#include <string>
#include <vector>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Reflection.h"
#include "runtime/Value.h"

namespace rt {

// One operation a press calls: `operation` of the component `component` (a type name, or
// "SceneObject" for the object's own SetActive) on `target`, with at most one argument.
struct ButtonBinding {
    SceneObject* target = nullptr;
    std::string component;
    std::string operation;
    Value argument;
};

enum class PressResult { Pressed, Hidden, NotInteractable };

class SoundSource;

class Button final : public Component {
    RT_TYPE(Button)
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) {
        if (on == interactable_)
            return;
        interactable_ = on;
        look_.raise(gameObject());
    }
    // Rises with each change of the interactable flag.
    uint32_t lookVersion() const { return look_.value(); }

    SoundSource* sound = nullptr;
    std::vector<ButtonBinding> onClick;

    PressResult press();

  private:
    bool interactable_ = true;
    LookVersion look_;
};

}  // namespace rt
