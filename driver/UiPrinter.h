#pragma once
// Prints what a player would see of the user interface: the visible objects that carry a
// label, button or slider, in scene order, and the text of the GUI pass.
#include <iosfwd>

namespace rt {
class Engine;
}

namespace driver {

void printVisibleUi(rt::Engine& engine, std::ostream& out);

}  // namespace driver
