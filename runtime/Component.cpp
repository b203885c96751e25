#include "runtime/Component.h"

#include <stdexcept>

#include "runtime/Engine.h"
#include "runtime/Reflection.h"
#include "runtime/SceneObject.h"

namespace rt {

const TypeInfo& Component::typeInfo() const {
    return TypeRegistry::global().require(typeName());
}

Engine& Component::engine() const {
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e)
        throw std::logic_error(std::string(typeName()) + " is not part of a running scene");
    return *e;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (object_)
        object_->noteChange();
    if (object_ && !destroyed_)
        if (Engine* e = object_->engine())
            e->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

std::string Component::describe() const {
    return std::string(typeName()) + " on " +
           (object_ ? object_->path() : std::string("(no object)"));
}

}  // namespace rt
