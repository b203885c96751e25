#pragma once
// Shows `target` on its first frame when the setting `setting` is on ("true", "1", "yes",
// "on") and hides it otherwise: optional overlays such as the frame-time display.
#include <string>

#include "runtime/Script.h"

namespace rt {

class SettingSwitch final : public Script {
    RT_TYPE(SettingSwitch)
  public:
    std::string setting;
    SceneObject* target = nullptr;

    void onFirstFrame() override;
    static void registerType();
};

}  // namespace rt
