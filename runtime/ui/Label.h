#pragma once
// A text label. The text is kept as 16-bit character units, the unit of the typewriter
// reveal, so that half of a two-unit character can stand on its own for a step.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Component.h"
#include "runtime/LookVersion.h"
#include "runtime/Reflection.h"
#include "runtime/Text.h"

namespace rt {

class Label final : public Component {
    RT_TYPE(Label)
  public:
    std::string text() const { return unitsToUtf8(units_); }
    void setText(std::string_view utf8) { setUnits(utf8ToUnits(utf8)); }
    const std::u16string& units() const { return units_; }
    // Setting the text it already shows changes nothing (scripts set their labels every
    // frame).
    void setUnits(std::u16string u) {
        if (u == units_)
            return;
        units_ = std::move(u);
        look_.raise(gameObject());
    }
    // text() == utf8, without writing the text out. Scripts ask it of the same text every
    // frame while it stands: the last answer is kept until the label or the text changes.
    bool shows(std::string_view utf8) const;
    // Rises with each change of the text.
    uint32_t lookVersion() const { return look_.value(); }

    int fontSize = 24;

  private:
    std::u16string units_;
    LookVersion look_;
    mutable std::string askedText_;
    mutable uint32_t askedVersion_ = 0;
    mutable bool askedAnswer_ = false;
    mutable bool asked_ = false;
};

inline bool Label::shows(std::string_view utf8) const {
    if (!asked_ || askedVersion_ != lookVersion() || askedText_ != utf8) {
        askedAnswer_ = unitsEqualUtf8(units_, utf8);
        askedText_.assign(utf8);
        askedVersion_ = lookVersion();
        asked_ = true;
    }
    return askedAnswer_;
}

}  // namespace rt
