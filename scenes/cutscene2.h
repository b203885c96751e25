#pragma once
// The pilot's cutscene: the pilot appears a second after enablepilot(), and the level is
// handed over five seconds after EnablePannel(); the two run independently.
#include "runtime/Script.h"
#include "scenes/HandOver.h"

class cutscene2 : public scenes::WaitThenHandOver {
    RT_TYPE(cutscene2)
  public:
    rt::SceneObject* pilot = nullptr;

    void EnablePannel() { startRoutine("waiting"); }
    void enablepilot() { startRoutine("activepilot"); }
    rt::Routine waiting() { return waitThenHandOver(5.0f); }
    rt::Routine activepilot();

    static void registerType();
};
