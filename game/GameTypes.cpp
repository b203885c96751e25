#include "game/GameTypes.h"

#include "progress/textAnimation.h"
#include "runtime/RuntimeTypes.h"

namespace game {

void registerGameTypes() {
    rt::registerRuntimeTypes();
    textAnimation::registerType();
}

}  // namespace game
