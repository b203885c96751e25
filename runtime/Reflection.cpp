#include "runtime/Reflection.h"

#include "runtime/Component.h"
#include "runtime/SceneObject.h"

namespace rt {

std::string describeValue(const Value& v) {
    return v.describe();
}

namespace {
[[noreturn]] void wrongKind(const char* wanted, const Value& v) {
    throw ReflectionError(std::string("expected ") + wanted + ", got " + kindName(v.kind()) + " " +
                          v.describe());
}

float number(const Value& v, const char* wanted) {
    if (auto f = v.as<float>())
        return *f;
    if (auto i = v.as<int32_t>())
        return static_cast<float>(*i);
    wrongKind(wanted, v);
}
}  // namespace

int32_t Codec<int32_t>::from(const Value& v) {
    if (auto i = v.as<int32_t>())
        return *i;
    wrongKind("an integer", v);
}

float Codec<float>::from(const Value& v) {
    return number(v, "a number");
}

bool Codec<bool>::from(const Value& v) {
    if (auto b = v.as<bool>())
        return *b;
    wrongKind("true or false", v);
}

std::string Codec<std::string>::from(const Value& v) {
    if (auto s = v.as<std::string>())
        return *s;
    wrongKind("a text", v);
}

Vec2 Codec<Vec2>::from(const Value& v) {
    if (auto p = v.as<Vec2>())
        return *p;
    if (auto l = v.as<Value::List>(); l && l->size() == 2)
        return Vec2(number((*l)[0], "a number"), number((*l)[1], "a number"));
    wrongKind("a 2-vector [x, y]", v);
}

Vec3 Codec<Vec3>::from(const Value& v) {
    if (auto p = v.as<Vec3>())
        return *p;
    if (auto l = v.as<Value::List>(); l && l->size() == 3)
        return Vec3(number((*l)[0], "a number"), number((*l)[1], "a number"),
                    number((*l)[2], "a number"));
    wrongKind("a 3-vector [x, y, z]", v);
}

SceneObject* Codec<SceneObject*>::from(const Value& v) {
    if (v.isNone())
        return nullptr;
    if (auto o = v.as<SceneObject*>())
        return *o;
    wrongKind("an object", v);
}

Component* componentOf(SceneObject* o, std::string_view typeName) {
    return o ? o->getComponent(typeName) : nullptr;
}

SceneObject* ownerOf(const Component* c) {
    return c ? c->gameObject() : nullptr;
}

// ---- TypeInfo --------------------------------------------------------------------------

template <typename T>
static const T* findNamed(const std::vector<T>& list, std::string_view n) {
    for (const auto& e : list)
        if (e.name == n)
            return &e;
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    return findNamed(fields, n);
}
const OperationInfo* TypeInfo::operation(std::string_view n) const {
    return findNamed(operations, n);
}
const RoutineInfo* TypeInfo::routine(std::string_view n) const {
    return findNamed(routines, n);
}

const FieldInfo& TypeInfo::requireField(std::string_view n) const {
    if (auto f = field(n))
        return *f;
    throw ReflectionError(name + " has no field \"" + std::string(n) + "\"");
}
const OperationInfo& TypeInfo::requireOperation(std::string_view n) const {
    if (auto o = operation(n))
        return *o;
    throw ReflectionError(name + " has no operation \"" + std::string(n) + "\"");
}
const RoutineInfo& TypeInfo::requireRoutine(std::string_view n) const {
    if (auto r = routine(n))
        return *r;
    throw ReflectionError(name + " has no routine \"" + std::string(n) + "\"");
}
const FieldInfo* TypeInfo::fieldAt(const Component* c, const void* address) const {
    for (const FieldInfo& f : fields)
        if (f.address && (c || f.isStatic) && f.address(c) == address)
            return &f;
    return nullptr;
}

// ---- TypeRegistry ----------------------------------------------------------------------

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(TypeInfo info) {
    auto stored = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *stored;
    byType_[ref.cppType] = &ref;
    auto [at, added] = byName_.emplace(ref.name, std::move(stored));
    if (added)
        byNameHashed_[at->first] = at->second.get();
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byNameHashed_.find(name);
    return it == byNameHashed_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::require(std::string_view name) const {
    if (auto t = find(name))
        return *t;
    throw ReflectionError("unknown component or script type \"" + std::string(name) + "\"");
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info.get());
    return out;
}

void TypeRegistry::resetStatics() const {
    for (const auto& [name, info] : byName_)
        for (const auto& f : info->fields)
            if (f.isStatic && f.resetStatic)
                f.resetStatic();
}

}  // namespace rt
