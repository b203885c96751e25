#pragma once
// An image showing one picture (a named sprite) at a time.
#include <string>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Image final : public Component {
    RT_TYPE(Image)
  public:
    std::string sprite;
    glm::vec4 color{1.0f};
};

}  // namespace rt
