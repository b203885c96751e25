#include "runtime/animation/Animator.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"

namespace rt {

namespace {
const char* kindOf(const Animator::Parameter& p) {
    switch (p.index()) {
        case 0:
            return "an integer";
        case 1:
            return "a float";
        default:
            return "a bool";
    }
}
}  // namespace

void Animator::write(std::string_view name, Parameter value) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        params_.emplace(std::string(name), value);
    } else if (it->second.index() != value.index()) {
        const std::string line = describe() + ": parameter \"" + std::string(name) + "\" is " +
                                 kindOf(it->second) + ", not " + kindOf(value) + "; left unchanged";
        if (gameObject() && gameObject()->engine())
            engine().log().error(line);
        return;
    } else {
        it->second = value;
    }
    ++revision_;
}

}  // namespace rt
