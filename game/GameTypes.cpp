#include "game/GameTypes.h"

#include "channel/ChannelScripts.h"
#include "frontend/FrontendScripts.h"
#include "level/ContentScripts.h"
#include "level/FlightScripts.h"
#include "level/LevelScripts.h"
#include "progress/ProgressScripts.h"
#include "runtime/RuntimeTypes.h"
#include "scenes/SceneScripts.h"

namespace game {

namespace {

constexpr TypeRegistration kRegistrations[] = {
    rt::registerRuntimeTypes,          progress::registerProgressScripts,
    frontend::registerFrontendScripts, scenes::registerSceneScripts,
    channel::registerChannelScripts,   level::registerContentScripts,
    level::registerLevelScripts,       level::registerFlightScripts,
};

}  // namespace

std::span<const TypeRegistration> gameTypeRegistrations() {
    return kRegistrations;
}

void registerGameTypes() {
    for (TypeRegistration registration : kRegistrations)
        registration();
}

}  // namespace game
