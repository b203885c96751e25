#pragma once
// Shows the control that belongs to the level set being played and hides the other, each
// time its object is shown: the win panel's next button differs between the two sets, and
// the panel's first drawn frame already shows only the right one.
#include "runtime/Script.h"

class ModeSelector : public rt::Script {
    RT_TYPE(ModeSelector)
  public:
    rt::SceneObject* mode0 = nullptr;  // shown while "Mode" reads 0
    rt::SceneObject* mode1 = nullptr;  // shown for any other value

    void onEnable() override;
    static void registerType();
};
