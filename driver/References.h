#pragma once
// References of the scenario language, resolved against the running game:
//   Type.field   Type#k.field   REF[i]   REF.child[i]   REF/Name   @Name   /Root/Child
//   Type or Type#k alone: the object carrying that script.
// A live instance is a script of the running scene (or kept across loads), shown or not.
#include <string>
#include <string_view>

#include "driver/ScenarioScript.h"
#include "runtime/Value.h"

namespace rt {
class Component;
class Engine;
struct FieldInfo;
}  // namespace rt

namespace driver {

struct Resolved {
    rt::Value value;                       // an object reference or a field's value
    rt::Component* script = nullptr;       // for `Type` / `Type#k` alone, and field owners
    const rt::FieldInfo* field = nullptr;  // when the reference ends in a field
    bool staticField = false;

    rt::SceneObject* object() const;
};

// Throws ScriptError (a reference that does not resolve) naming the part that failed.
Resolved resolve(rt::Engine* engine, std::string_view ref, const std::string& where);
// The k-th (from 0) live instance of a script type; null when there is none.
rt::Component* liveInstance(rt::Engine& engine, std::string_view type, int k);

}  // namespace driver
