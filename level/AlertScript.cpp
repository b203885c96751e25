#include "level/AlertScript.h"

#include "level/RescueSteps.h"
#include "runtime/GameTime.h"
#include "runtime/SceneRefs.h"

namespace {
constexpr float kSlowMotionScale = 0.01f;
constexpr float kSlowMotionSeconds = 0.02f;  // game time: 2 s of real time at 1 %
}  // namespace

void AlertScript::onTriggerEnter(rt::SceneObject& other) {
    if (!level::isPlayer(other))
        return;
    rt::refs::setShown(*this, AlertText, true);
    time().timeScale = kSlowMotionScale;
    startRoutine("textoff");
}

rt::Routine AlertScript::textoff() {
    co_await rt::waitSeconds(kSlowMotionSeconds);
    time().timeScale = 1.0f;
    rt::refs::setShown(*this, AlertText, false);
    // The warning shows once per level.
    gameObject()->destroy();
}

void AlertScript::registerType() {
    rt::TypeRegistry::global()
        .add<AlertScript>()
        .field("AlertText", &AlertScript::AlertText)
        .routine("textoff", &AlertScript::textoff);
}
