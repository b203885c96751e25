#pragma once
// An image showing one picture (a named sprite) at a time.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class Image final : public Component {
    RT_TYPE(Image)
  public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string_view s) {
        if (s == sprite_)
            return;
        sprite_.assign(s);
        look_.raise(gameObject());
    }
    // Rises with each change of the picture.
    uint32_t lookVersion() const { return look_.value(); }

    glm::vec4 color{1.0f};

  private:
    std::string sprite_;
    LookVersion look_;
};

}  // namespace rt
