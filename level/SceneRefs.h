#pragma once
// Looking up the scene content a level script was given. A missing object or an index
// outside its array (a stored level out of range, a character number the scene has no
// robot for) is a configuration error: it is logged naming the script, the field and the
// index, the step that needed it is skipped and the game goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Component.h"
#include "runtime/SceneObject.h"

namespace level {

// Logs "configuration error: <Type on /Path>: <what>".
void reportConfigError(const rt::Component& who, std::string_view what);

// Entry `index` of the array field `field`; null (after logging) when the array has no
// such entry or the entry is empty.
template <typename T>
T* entryOf(const rt::Component& who, const std::vector<T*>& list, std::string_view field,
           int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        reportConfigError(who, std::string(field) + " has no entry " + std::to_string(index) +
                                   " (it holds " + std::to_string(list.size()) + ")");
        return nullptr;
    }
    T* e = list[static_cast<size_t>(index)];
    if (!e)
        reportConfigError(
            who, "entry " + std::to_string(index) + " of " + std::string(field) + " is not set");
    return e;
}

// The same for arrays of values (texts, numbers): null when there is no such entry.
template <typename T>
const T* valueOf(const rt::Component& who, const std::vector<T>& list, std::string_view field,
                 int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return &list[static_cast<size_t>(index)];
    reportConfigError(who, std::string(field) + " has no entry " + std::to_string(index) +
                               " (it holds " + std::to_string(list.size()) + ")");
    return nullptr;
}

// A reference field that must be set; null (after logging) when it is not.
template <typename T>
T* required(const rt::Component& who, T* ref, std::string_view field) {
    if (!ref)
        reportConfigError(who, std::string(field) + " is not set");
    return ref;
}

// Child `index` of `parent` (described as `what` in the error); null after logging.
rt::SceneObject* childOf(const rt::Component& who, rt::SceneObject* parent, size_t index,
                         std::string_view what);

// Shows or hides `o` when it is there.
void setShown(rt::SceneObject* o, bool shown);

// The component of type T on `o`, or null after logging that `what` lacks it.
template <typename T>
T* componentOn(const rt::Component& who, rt::SceneObject* o, std::string_view what) {
    if (!o)
        return nullptr;
    T* c = o->getComponent<T>();
    if (!c)
        reportConfigError(who, std::string(what) + " (" + o->path() + ") has no " + T::kTypeName);
    return c;
}

}  // namespace level
