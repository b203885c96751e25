#include "game/GameTypes.h"

#include "frontend/FrontendScripts.h"
#include "progress/ProgressScripts.h"
#include "progress/textAnimation.h"
#include "runtime/RuntimeTypes.h"

namespace game {

void registerGameTypes() {
    rt::registerRuntimeTypes();
    textAnimation::registerType();
    progress::registerProgressScripts();
    frontend::registerFrontendScripts();
}

}  // namespace game
