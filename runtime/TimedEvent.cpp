#include "runtime/TimedEvent.h"

#include "runtime/Invoke.h"
#include "runtime/SceneObject.h"

namespace rt {

void TimedEvent::onFirstFrame() {
    startRoutine(run(), "run");
}

Routine TimedEvent::run() {
    co_await waitSeconds(delay);
    fire();
    while (repeatEvery > 0.0f) {
        co_await waitSeconds(repeatEvery);
        fire();
    }
}

void TimedEvent::fire() {
    if (!target) {
        logError("timed event on " + gameObject()->path() + " has no target");
        return;
    }
    try {
        callOperation(*target, component, operation, Value());
    } catch (const std::exception& e) {
        logError("timed event on " + gameObject()->path() + ": " + e.what());
    }
}

void TimedEvent::registerType() {
    TypeRegistry::global()
        .add<TimedEvent>()
        .field("delay", &TimedEvent::delay)
        .field("repeatEvery", &TimedEvent::repeatEvery)
        .field("target", &TimedEvent::target)
        .field("component", &TimedEvent::component)
        .field("operation", &TimedEvent::operation);
}

}  // namespace rt
