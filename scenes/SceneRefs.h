#pragma once
// Reaching the parts a scene script works on. A reference the scene left unset, or an
// object without the part the script needs, is a configuration error of the scene: the
// script's reaction or routine fails with a message naming the script, the field and the
// object, and the engine logs it.
#include <stdexcept>
#include <string>

#include "runtime/Component.h"
#include "runtime/SceneObject.h"

namespace scenes {

class ConfigurationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `object` itself, or the error "<script>: <field> is not set".
rt::SceneObject& required(const rt::Component& script, rt::SceneObject* object, const char* field);

// The component T of `object` (named `field` in messages), or the error
// "<script>: <field> (/Path) has no <T>".
template <typename T>
T& partOf(const rt::Component& script, rt::SceneObject* object, const char* field) {
    rt::SceneObject& o = required(script, object, field);
    if (T* part = o.getComponent<T>())
        return *part;
    throw ConfigurationError(script.describe() + ": " + field + " (" + o.path() + ") has no " +
                             T::kTypeName);
}

// The component T of the script's own object.
template <typename T>
T& ownPart(const rt::Component& script) {
    return partOf<T>(script, script.gameObject(), "its own object");
}

// A component reference fetched earlier (on creation, on the first frame), or the error
// "<script>: <field> has none (no <T> on /Path)".
template <typename T>
T& fetched(const rt::Component& script, T* part, const char* field) {
    if (part)
        return *part;
    throw ConfigurationError(script.describe() + ": " + field + " has none (no " + T::kTypeName +
                             " on " + script.gameObject()->path() + ")");
}

}  // namespace scenes
