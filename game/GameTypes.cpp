#include "game/GameTypes.h"

#include "channel/ChannelScripts.h"
#include "frontend/FrontendScripts.h"
#include "level/ContentScripts.h"
#include "level/FlightScripts.h"
#include "level/LevelScripts.h"
#include "progress/ProgressScripts.h"
#include "progress/textAnimation.h"
#include "runtime/MotionTypes.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/camera/CameraTypes.h"
#include "runtime/physics/PhysicsTypes.h"
#include "scenes/SceneScripts.h"

namespace game {

void registerGameTypes() {
    rt::registerRuntimeTypes();
    rt::registerPhysicsTypes();
    rt::registerMotionTypes();
    textAnimation::registerType();
    progress::registerProgressScripts();
    frontend::registerFrontendScripts();
    scenes::registerSceneScripts();
    channel::registerChannelScripts();
    level::registerContentScripts();
    level::registerLevelScripts();
    level::registerFlightScripts();
    rt::registerCameraTypes();
}

}  // namespace game
