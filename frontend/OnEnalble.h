#pragma once
// Makes the exit button of a panel appear a while after the panel is shown, so that the
// panel is seen before it can be dismissed.
#include "runtime/Script.h"

class OnEnalble : public rt::Script {
    RT_TYPE(OnEnalble)
  public:
    rt::SceneObject* ExitButton = nullptr;

    static void registerType();

    void onEnable() override;

    rt::Routine ShowExitButton();
};
