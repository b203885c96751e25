#pragma once
// The pause button: freezes game time and shows the pause panel.
#include "runtime/Script.h"

class PAUSEScript : public rt::Script {
    RT_TYPE(PAUSEScript)
  public:
    rt::SceneObject* pausePanel = nullptr;

    static void registerType();

    void Pause();
};
