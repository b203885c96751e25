#pragma once
// A text label. The text is kept as 16-bit character units, the unit of the typewriter
// reveal, so that half of a two-unit character can stand on its own for a step.
#include <string>

#include "runtime/Component.h"
#include "runtime/Reflection.h"
#include "runtime/Text.h"

namespace rt {

class Label final : public Component {
    RT_TYPE(Label)
  public:
    std::string text() const { return unitsToUtf8(units_); }
    // text() == utf8, without writing the text out.
    bool shows(std::string_view utf8) const { return unitsEqualUtf8(units_, utf8); }
    void setText(std::string_view utf8) { units_ = utf8ToUnits(utf8); }
    const std::u16string& units() const { return units_; }
    void setUnits(std::u16string u) { units_ = std::move(u); }

    int fontSize = 24;

  private:
    std::u16string units_;
};

}  // namespace rt
