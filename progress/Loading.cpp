#include "progress/Loading.h"

#include "runtime/ChannelServices.h"

namespace {
// The main menu stands at this place of the build order.
constexpr int kMainMenuIndex = 1;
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
