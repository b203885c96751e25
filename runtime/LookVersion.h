#pragma once
// What a component shows the player (a mesh's look, a label's text, a button's
// interactable flag, a slider's value, an image's picture, an interface role) has a
// version that rises with each change, and each change lists the component's object in its
// scene's changes (Scene::changes()): the view looks only at listed objects, and writes an
// entry again only when a version it was written from moved.
#include <cstdint>

#include "runtime/SceneObject.h"

namespace rt {

class LookVersion {
  public:
    uint32_t value() const { return value_; }
    // `o`: the component's object (none before it is attached).
    void raise(SceneObject* o) {
        ++value_;
        if (o)
            o->noteChange();
    }

  private:
    uint32_t value_ = 0;
};

}  // namespace rt
