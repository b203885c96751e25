#include "runtime/Value.h"

#include "runtime/SceneObject.h"
#include "runtime/Text.h"

namespace rt {

const char* kindName(Kind k) {
    switch (k) {
        case Kind::None:
            return "nothing";
        case Kind::Int:
            return "integer";
        case Kind::Float:
            return "float";
        case Kind::Bool:
            return "bool";
        case Kind::Text:
            return "text";
        case Kind::Object:
            return "object";
        case Kind::Vec2:
            return "2-vector";
        case Kind::Vec3:
            return "3-vector";
        case Kind::List:
            return "list";
    }
    return "?";
}

std::string Value::describe() const {
    switch (kind()) {
        case Kind::None:
            return "none";
        case Kind::Int:
            return std::to_string(*as<int32_t>());
        case Kind::Float:
            return floatText(*as<float>());
        case Kind::Bool:
            return *as<bool>() ? "true" : "false";
        case Kind::Text:
            return "\"" + *as<std::string>() + "\"";
        case Kind::Object: {
            SceneObject* o = *as<SceneObject*>();
            return o ? o->path() : "null";
        }
        case Kind::Vec2: {
            Vec2 v = *as<Vec2>();
            return cat("(", v.x, ", ", v.y, ")");
        }
        case Kind::Vec3: {
            Vec3 v = *as<Vec3>();
            return cat("(", v.x, ", ", v.y, ", ", v.z, ")");
        }
        case Kind::List: {
            std::string out = "[";
            const auto& l = *as<List>();
            for (size_t i = 0; i < l.size(); ++i) {
                if (i)
                    out += ", ";
                out += l[i].describe();
            }
            return out + "]";
        }
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    return a.data == b.data;
}

}  // namespace rt
