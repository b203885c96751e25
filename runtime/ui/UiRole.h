#pragma once
// What an interface object is for, in words a front end can key its look and controls to
// ("dialogue", "pause", "stick.robot"), so that it never needs to know the object's path;
// and a hint that sets it apart from others of its role or says where it stands ("won" for
// a dialogue that ends a level well, "right" for an action at the right edge, "wide" for an
// entry that takes a whole row of its grid).
#include <string>

#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class UiRole final : public Component {
    RT_TYPE(UiRole)
  public:
    std::string role;
    std::string hint;
};

}  // namespace rt
