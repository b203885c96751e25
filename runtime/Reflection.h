#pragma once
// The binding layer between scene data, buttons, timed events, the headless driver and the
// scripts: every component and script type registers its fields (static ones too), its
// public operations and its routines under their exact names. Unknown names and values of
// the wrong kind are errors that say what and where, never silently ignored.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "runtime/Routine.h"
#include "runtime/Value.h"

namespace rt {

class Component;
class SceneObject;
struct TypeInfo;

class ReflectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a field or argument holds: its kind, and for objects the component type wanted
// ("SceneObject" for a plain object reference).
struct TypeDesc {
    Kind kind = Kind::None;
    std::string name;  // "int", "float", "bool", "text", "vec2", "vec3", "SceneObject", "Label"...
    bool list = false;
    Kind elementKind = Kind::None;  // for lists

    std::string describe() const { return list ? "list of " + name : name; }
};

// Component types name themselves; the registry uses the same name.
#define RT_TYPE(Name)                                                                          \
  public:                                                                                      \
    static constexpr const char* kTypeName = #Name;                                            \
    const char* typeName() const override {                                                    \
        return kTypeName;                                                                      \
    }                                                                                          \
    /* A type derived without RT_TYPE of its own may react anywhere: every pass. */            \
    uint32_t passReactions() const override {                                                  \
        return typeid(*this) == typeid(Name) ? ::rt::passReactionsOf<Name>()                   \
                                             : static_cast<uint32_t>(::rt::kAllPassReactions); \
    }                                                                                          \
                                                                                               \
  private:

// ---- conversions between Value and C++ field types -------------------------------------

std::string describeValue(const Value& v);

template <typename T, typename = void>
struct Codec;

template <>
struct Codec<int32_t> {
    static TypeDesc desc() { return {Kind::Int, "int"}; }
    static int32_t from(const Value& v);
    static Value to(int32_t v) { return Value(v); }
};
template <>
struct Codec<float> {
    static TypeDesc desc() { return {Kind::Float, "float"}; }
    static float from(const Value& v);
    static Value to(float v) { return Value(v); }
};
template <>
struct Codec<bool> {
    static TypeDesc desc() { return {Kind::Bool, "bool"}; }
    static bool from(const Value& v);
    static Value to(bool v) { return Value(v); }
};
template <>
struct Codec<std::string> {
    static TypeDesc desc() { return {Kind::Text, "text"}; }
    static std::string from(const Value& v);
    static Value to(const std::string& v) { return Value(v); }
};
template <>
struct Codec<Vec2> {
    static TypeDesc desc() { return {Kind::Vec2, "vec2"}; }
    static Vec2 from(const Value& v);
    static Value to(Vec2 v) { return Value(v); }
};
template <>
struct Codec<Vec3> {
    static TypeDesc desc() { return {Kind::Vec3, "vec3"}; }
    static Vec3 from(const Value& v);
    static Value to(Vec3 v) { return Value(v); }
};
template <>
struct Codec<SceneObject*> {
    static TypeDesc desc() { return {Kind::Object, "SceneObject"}; }
    static SceneObject* from(const Value& v);
    static Value to(SceneObject* v) { return Value(v); }
};

// Looks a component of the named type up on an object (defined with SceneObject).
Component* componentOf(SceneObject* o, std::string_view typeName);
SceneObject* ownerOf(const Component* c);

template <typename T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static TypeDesc desc() { return {Kind::Object, T::kTypeName}; }
    static T* from(const Value& v) {
        SceneObject* o = Codec<SceneObject*>::from(v);
        if (!o)
            return nullptr;
        Component* c = componentOf(o, T::kTypeName);
        if (!c)
            throw ReflectionError(std::string("object ") + describeValue(v) + " has no " +
                                  T::kTypeName);
        return static_cast<T*>(c);
    }
    static Value to(T* c) { return Value(c ? ownerOf(c) : static_cast<SceneObject*>(nullptr)); }
};

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc desc() { return {Kind::Int, "int"}; }
    static E from(const Value& v) { return static_cast<E>(Codec<int32_t>::from(v)); }
    static Value to(E e) { return Value(static_cast<int32_t>(e)); }
};

template <typename T>
struct Codec<std::vector<T>> {
    static TypeDesc desc() {
        TypeDesc d = Codec<T>::desc();
        d.elementKind = d.kind;
        d.kind = Kind::List;
        d.list = true;
        return d;
    }
    static std::vector<T> from(const Value& v) {
        const Value::List* l = v.as<Value::List>();
        if (!l)
            throw ReflectionError("expected a list, got " + describeValue(v));
        std::vector<T> out;
        out.reserve(l->size());
        for (size_t i = 0; i < l->size(); ++i) {
            try {
                out.push_back(Codec<T>::from((*l)[i]));
            } catch (const ReflectionError& e) {
                throw ReflectionError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
        return out;
    }
    static Value to(const std::vector<T>& v) {
        Value::List l;
        l.reserve(v.size());
        for (const auto& e : v)
            l.push_back(Codec<T>::to(e));
        return Value(std::move(l));
    }
};

// ---- type information -------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    TypeDesc type;
    bool isStatic = false;
    std::function<void(Component*, const Value&)> set;  // instance is null for statics
    std::function<Value(Component*)> get;
    std::function<void()> resetStatic;  // back to the value it had at process start
    // Where the field lives (in `c`, or for statics anywhere), so that a script's member can
    // be named from its address; null for properties reached through accessors.
    std::function<const void*(const Component*)> address;
};

struct OperationInfo {
    std::string name;
    bool hasArg = false;
    TypeDesc arg;
    std::function<void(Component*, const Value&)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component*)> start;
};

struct TypeInfo {
    std::string name;
    bool isScript = false;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    const RoutineInfo* routine(std::string_view n) const;
    // Same lookups, throwing a ReflectionError naming the type and the missing name.
    const FieldInfo& requireField(std::string_view n) const;
    const OperationInfo& requireOperation(std::string_view n) const;
    const RoutineInfo& requireRoutine(std::string_view n) const;
    // The field of `c` (an instance of this type) stored at `address`, or null.
    const FieldInfo* fieldAt(const Component* c, const void* address) const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
  public:
    static TypeRegistry& global();

    template <typename T>
    TypeBuilder<T> add(bool isScript = true);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo& require(std::string_view name) const;
    const TypeInfo* find(std::type_index t) const;
    std::vector<const TypeInfo*> all() const;

    // Every static field back to its value at process start (a new run of the game).
    void resetStatics() const;

    TypeInfo& insert(TypeInfo info);

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    // Every component of every scene load is looked up by its type name: hashed, keyed by
    // the names kept in `byName_`.
    std::unordered_map<std::string_view, const TypeInfo*> byNameHashed_;
};

namespace detail {
template <typename A>
using ArgT = std::remove_cv_t<std::remove_reference_t<A>>;
}

template <typename T>
class TypeBuilder {
  public:
    // A null info makes every call a no-op (the type was registered before).
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}

    // A data member of T or of one of its bases.
    template <typename M, typename Base>
    TypeBuilder& field(const char* name, M Base::*member) {
        static_assert(std::is_base_of_v<Base, T>, "the field must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.type = Codec<M>::desc();
        f.set = [member](Component* c, const Value& v) {
            static_cast<T*>(c)->*member = Codec<M>::from(v);
        };
        f.get = [member](Component* c) { return Codec<M>::to(static_cast<T*>(c)->*member); };
        f.address = [member](const Component* c) -> const void* {
            return &(static_cast<const T*>(c)->*member);
        };
        if (info_)
            info_->fields.push_back(std::move(f));
        return *this;
    }

    template <typename V>
    TypeBuilder& staticField(const char* name, V* variable) {
        FieldInfo f;
        f.name = name;
        f.type = Codec<V>::desc();
        f.isStatic = true;
        f.set = [variable](Component*, const Value& v) { *variable = Codec<V>::from(v); };
        f.get = [variable](Component*) { return Codec<V>::to(*variable); };
        V initial = *variable;
        f.resetStatic = [variable, initial] { *variable = initial; };
        f.address = [variable](const Component*) -> const void* { return variable; };
        if (info_)
            info_->fields.push_back(std::move(f));
        return *this;
    }

    // A field reached through accessors (built-in components keep their state private).
    template <typename V>
    TypeBuilder& property(const char* name, std::function<V(T&)> get,
                          std::function<void(T&, V)> set) {
        FieldInfo f;
        f.name = name;
        f.type = Codec<V>::desc();
        f.set = [set](Component* c, const Value& v) {
            set(*static_cast<T*>(c), Codec<V>::from(v));
        };
        f.get = [get](Component* c) { return Codec<V>::to(get(*static_cast<T*>(c))); };
        if (info_)
            info_->fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        OperationInfo o;
        o.name = name;
        o.call = [fn](Component* c, const Value&) { (static_cast<T*>(c)->*fn)(); };
        if (info_)
            info_->operations.push_back(std::move(o));
        return *this;
    }

    template <typename A>
    TypeBuilder& op(const char* name, void (T::*fn)(A)) {
        using Arg = detail::ArgT<A>;
        OperationInfo o;
        o.name = name;
        o.hasArg = true;
        o.arg = Codec<Arg>::desc();
        o.call = [fn](Component* c, const Value& v) {
            (static_cast<T*>(c)->*fn)(Codec<Arg>::from(v));
        };
        if (info_)
            info_->operations.push_back(std::move(o));
        return *this;
    }

    TypeBuilder& routine(const char* name, Routine (T::*fn)()) {
        RoutineInfo r;
        r.name = name;
        r.start = [fn](Component* c) { return (static_cast<T*>(c)->*fn)(); };
        if (info_)
            info_->routines.push_back(std::move(r));
        return *this;
    }

    TypeInfo* info() { return info_; }

  private:
    TypeInfo* info_;
};

template <typename T>
TypeBuilder<T> TypeRegistry::add(bool isScript) {
    if (find(T::kTypeName)) {
        // Registering twice keeps the first registration (registration functions may be
        // called by several entry points).
        return TypeBuilder<T>(nullptr);
    }
    TypeInfo info;
    info.name = T::kTypeName;
    info.isScript = isScript;
    info.cppType = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    return TypeBuilder<T>(&insert(std::move(info)));
}

}  // namespace rt
