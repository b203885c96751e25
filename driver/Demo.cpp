#include "driver/Demo.h"

#include <ostream>

namespace driver {

int runDemo(const game::SessionOptions& /*options*/, std::ostream& out) {
    out << "the demo needs the game's scenes in content/\n";
    return 1;
}

}  // namespace driver
