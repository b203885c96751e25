#include "runtime/TriggerEvent.h"

#include "runtime/Invoke.h"
#include "runtime/SceneObject.h"

namespace rt {

void TriggerEvent::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag(tag) || (once && fired_))
        return;
    fired_ = true;
    if (!target) {
        logError("trigger event on " + gameObject()->path() + " has no target");
        return;
    }
    try {
        if (component == "SceneObject")
            target->setActive(show);
        else
            callOperation(*target, component, operation, Value());
    } catch (const std::exception& e) {
        logError("trigger event on " + gameObject()->path() + ": " + e.what());
    }
}

void TriggerEvent::registerType() {
    TypeRegistry::global()
        .add<TriggerEvent>()
        .field("tag", &TriggerEvent::tag)
        .field("target", &TriggerEvent::target)
        .field("component", &TriggerEvent::component)
        .field("operation", &TriggerEvent::operation)
        .field("show", &TriggerEvent::show)
        .field("once", &TriggerEvent::once);
}

}  // namespace rt
