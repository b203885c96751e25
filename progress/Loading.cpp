#include "progress/Loading.h"

#include "progress/GameLayout.h"
#include "runtime/ChannelServices.h"

using game_layout::kMainMenuIndex;

namespace {
constexpr float kBootSeconds = 3.0f;
}  // namespace

void Loading::onFirstFrame() {
    channel().NotifyPlacement(rt::AdPlacement::Load);
    channel().ShowIconAd("0_100");
    async = scenes().loadInBackground(kMainMenuIndex);
    async->allowSceneActivation = false;
    startRoutine("LoadWait");
}

rt::Routine Loading::LoadWait() {
    co_await rt::waitSeconds(kBootSeconds);
    channel().NotifyPlacement(rt::AdPlacement::LoadEnd);
    // The menu replaces the boot scene as soon as it has loaded; at once if it already has.
    if (async)
        async->allowSceneActivation = true;
}

void Loading::registerType() {
    rt::TypeRegistry::global().add<Loading>().routine("LoadWait", &Loading::LoadWait);
}
