#pragma once
// Calling a registered operation by name on an object: what buttons, timed events and
// the headless driver do.
#include <string_view>

#include "runtime/Value.h"

namespace rt {

class Component;
class SceneObject;

// Calls `operation` with `argument` on the component of type `component` on `target`
// ("SceneObject" for the object's own SetActive(bool); empty for the only component that
// has the operation). Throws ReflectionError saying what did not fit.
void callOperation(SceneObject& target, std::string_view component, std::string_view operation,
                   const Value& argument);
void callOperation(Component& target, std::string_view operation, const Value& argument);

// Reads and writes a registered field by name (static fields too, through an instance or
// through the type's name). Errors are ReflectionErrors that name the type and the field:
// "Type.field: expected an integer, got text \"a\"".
void setField(Component& target, std::string_view field, const Value& value);
Value getField(Component& target, std::string_view field);
void setStaticField(std::string_view type, std::string_view field, const Value& value);
Value getStaticField(std::string_view type, std::string_view field);

}  // namespace rt
