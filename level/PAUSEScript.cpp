#include "level/PAUSEScript.h"

#include "runtime/ChannelServices.h"
#include "runtime/GameTime.h"
#include "runtime/SceneRefs.h"

void PAUSEScript::Pause() {
    time().timeScale = 0.0f;
    rt::refs::setShown(*this, pausePanel, true);
    channel().NotifyPlacement(rt::AdPlacement::Pause);
}

void PAUSEScript::registerType() {
    rt::TypeRegistry::global()
        .add<PAUSEScript>()
        .field("pausePanel", &PAUSEScript::pausePanel)
        .op("Pause", &PAUSEScript::Pause);
}
