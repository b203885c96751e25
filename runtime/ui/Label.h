#pragma once
// A text label. The text is kept as 16-bit character units, the unit of the typewriter
// reveal, so that half of a two-unit character can stand on its own for a step.
#include <cstddef>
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
    // frame), except that it ends a reveal's typing.
    void setUnits(std::u16string u) {
        const bool wasTyping = typing();
        unitsLeft_ = 0;
        if (u == units_) {
            if (wasTyping)
                look_.raise(gameObject());
            return;
        }
        units_ = std::move(u);
        look_.raise(gameObject());
    }
    // One step of a typewriter reveal: `unit` is appended, and `left` more are to come.
    void typeUnit(char16_t unit, size_t left) {
        units_.push_back(unit);
        unitsLeft_ = left;
        look_.raise(gameObject());
    }
    // Whether a reveal is typing on the label: from its first unit until its last stands.
    // A reveal stopped halfway leaves it typing until the text is set (a new conversation
    // clears the label first).
    bool typing() const { return unitsLeft_ > 0; }
    // text() == utf8, without writing the text out. Scripts ask it of the same text every
    // frame while it stands: the last answer is kept until the label or the text changes.
    bool shows(std::string_view utf8) const;
    // Rises with each change of the text.
    uint32_t lookVersion() const { return look_.value(); }

    int fontSize = 24;

  private:
    std::u16string units_;
    size_t unitsLeft_ = 0;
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
