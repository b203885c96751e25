#pragma once
// The typewriter reveal ("Chating"): a text appears on a label one 16-bit character unit
// at a time, the first at once, then one unit per wait of the typing speed (read anew for
// every wait) in game time. The label is not cleared first: the units are appended to
// whatever it shows at each step. The routine ends one wait after the last unit.
#include <string>

#include "runtime/Routine.h"
#include "runtime/ui/Label.h"

namespace progress {

// `units` is taken once (later changes of the host's text do not reach the reveal);
// `typingSpeed` is the host's field, read at every wait.
rt::Routine reveal(rt::Label* label, std::u16string units, const float* typingSpeed);

}  // namespace progress
