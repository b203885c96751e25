#pragma once
// What an interface object is for, in words a front end can key its look and controls to
// ("dialogue", "pause", "stick.robot"), so that it never needs to know the object's path;
// and a hint that sets it apart from others of its role or says where it stands ("won" for
// a dialogue that ends a level well, "right" for an action at the right edge, "wide" for an
// entry that takes a whole row of its grid).
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Reflection.h"

namespace rt {

class UiRole final : public Component {
    RT_TYPE(UiRole)
  public:
    const std::string& role() const { return role_; }
    const std::string& hint() const { return hint_; }
    void setRole(std::string_view r) { set(role_, r); }
    void setHint(std::string_view h) { set(hint_, h); }
    // Rises with each change of the role or the hint.
    uint32_t lookVersion() const { return look_.value(); }

  private:
    void set(std::string& field, std::string_view v) {
        if (v == field)
            return;
        field.assign(v);
        look_.raise(gameObject());
    }
    std::string role_;
    std::string hint_;
    LookVersion look_;
};

}  // namespace rt
