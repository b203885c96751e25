#pragma once
// An animator: named integer, float and bool parameters that scripts write and the
// renderer (or a state machine of the scene's content) reads to pick what a character
// shows. A name gets its kind the first time it is written; writing it later with another
// kind is refused with an error line (the scene's content and its script disagree), and
// the value is kept.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class Animator final : public Component {
    RT_TYPE(Animator)
  public:
    using Parameter = std::variant<int32_t, float, bool>;

    void setInteger(std::string_view name, int32_t value) { write(name, value); }
    void setFloat(std::string_view name, float value) { write(name, value); }
    void setBool(std::string_view name, bool value) { write(name, value); }

    // A parameter never written reads as 0, 0 or false (as a fresh parameter would).
    int32_t getInteger(std::string_view name) const { return read<int32_t>(name); }
    float getFloat(std::string_view name) const { return read<float>(name); }
    bool getBool(std::string_view name) const { return read<bool>(name); }
    bool has(std::string_view name) const { return params_.find(name) != params_.end(); }

    const std::map<std::string, Parameter, std::less<>>& parameters() const { return params_; }
    // Grows with every accepted write: a renderer redraws when it changed.
    uint64_t revision() const { return revision_; }

  private:
    void write(std::string_view name, Parameter value);
    template <typename T>
    T read(std::string_view name) const {
        auto it = params_.find(name);
        if (it == params_.end())
            return T{};
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : T{};
    }

    std::map<std::string, Parameter, std::less<>> params_;
    uint64_t revision_ = 0;
};

}  // namespace rt
