#include "runtime/Invoke.h"

#include "runtime/Component.h"
#include "runtime/Reflection.h"
#include "runtime/SceneObject.h"

namespace rt {

void callOperation(Component& c, std::string_view operation, const Value& argument) {
    const OperationInfo& op = c.typeInfo().requireOperation(operation);
    if (!op.hasArg && !argument.isNone())
        throw ReflectionError(c.describe() + ": " + std::string(operation) + " takes no argument");
    if (op.hasArg && argument.isNone())
        throw ReflectionError(c.describe() + ": " + std::string(operation) + " needs a " + op.arg.describe() +
                              " argument");
    try {
        op.call(&c, argument);
    } catch (const ReflectionError& e) {
        throw ReflectionError(c.describe() + ": argument of " + std::string(operation) + ": " + e.what());
    }
}

void callOperation(SceneObject& target, std::string_view component, std::string_view operation,
                   const Value& argument) {
    if (component == "SceneObject") {
        if (operation != "SetActive")
            throw ReflectionError("SceneObject has no operation \"" + std::string(operation) + "\"");
        target.setActive(Codec<bool>::from(argument));
        return;
    }
    if (!component.empty()) {
        Component* c = target.getComponent(component);
        if (!c) throw ReflectionError(target.path() + " has no " + std::string(component));
        callOperation(*c, operation, argument);
        return;
    }
    Component* match = nullptr;
    for (const auto& c : target.components()) {
        if (c->destroyed()) continue;
        const TypeInfo* info = TypeRegistry::global().find(c->typeName());
        if (!info || !info->operation(operation)) continue;
        if (match)
            throw ReflectionError(target.path() + ": both " + match->typeName() + " and " + c->typeName() +
                                  " have an operation \"" + std::string(operation) + "\"");
        match = c.get();
    }
    if (!match) throw ReflectionError(target.path() + " has no script with an operation \"" + std::string(operation) + "\"");
    callOperation(*match, operation, argument);
}

}  // namespace rt
