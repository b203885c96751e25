#include "progress/Typewriter.h"

#include <stdexcept>

namespace progress {

rt::Routine reveal(rt::Label* label, std::u16string units, const float* typingSpeed) {
    for (char16_t unit : units) {
        if (!label)
            throw std::runtime_error("the typewriter has no label (dailog) to type on");
        std::u16string shown = label->units();
        shown.push_back(unit);
        label->setUnits(std::move(shown));
        co_await rt::waitSeconds(*typingSpeed);
    }
}

}  // namespace progress
