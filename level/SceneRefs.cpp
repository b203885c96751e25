#include "level/SceneRefs.h"

#include "runtime/Engine.h"

namespace level {

void reportConfigError(const rt::Component& who, std::string_view what) {
    std::string line = "configuration error: " + who.describe() + ": " + std::string(what);
    if (who.gameObject() && who.gameObject()->engine())
        who.engine().log().error(line);
}

rt::SceneObject* childOf(const rt::Component& who, rt::SceneObject* parent, size_t index,
                         std::string_view what) {
    if (!parent)
        return nullptr;
    rt::SceneObject* c = parent->child(index);
    if (!c)
        reportConfigError(who, std::string(what) + " (" + parent->path() + ") has no child " +
                                   std::to_string(index));
    return c;
}

void setShown(rt::SceneObject* o, bool shown) {
    if (o)
        o->setActive(shown);
}

}  // namespace level
