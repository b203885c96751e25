#include "progress/Typewriter.h"

#include <stdexcept>

namespace progress {

rt::Routine reveal(rt::Label* label, std::u16string units, const float* typingSpeed) {
    for (size_t k = 0; k < units.size(); ++k) {
        if (!label)
            throw std::runtime_error("the typewriter has no label (dailog) to type on");
        label->typeUnit(units[k], units.size() - k - 1);
        co_await rt::waitSeconds(*typingSpeed);
    }
}

}  // namespace progress
