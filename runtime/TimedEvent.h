#pragma once
// A timed event of a scene: after `delay` seconds of game time from its first frame it
// calls a public operation (without argument) of a component on `target`, once or again
// every `repeatEvery` seconds. Scene data uses it where an animation would fire an event
// (a cutscene starting, a character taking its next running step).
#include <string>

#include "runtime/Script.h"

namespace rt {

class TimedEvent final : public Script {
    RT_TYPE(TimedEvent)
  public:
    float delay = 0.0f;
    float repeatEvery = 0.0f;  // 0: once
    SceneObject* target = nullptr;
    std::string component;  // type name; empty: the only component with the operation
    std::string operation;

    void onFirstFrame() override;
    static void registerType();

  private:
    Routine run();
    void fire();
};

}  // namespace rt
