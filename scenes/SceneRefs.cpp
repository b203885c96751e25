#include "scenes/SceneRefs.h"

namespace scenes {

rt::SceneObject& required(const rt::Component& script, rt::SceneObject* object, const char* field) {
    if (object)
        return *object;
    throw ConfigurationError(script.describe() + ": " + field + " is not set");
}

}  // namespace scenes
