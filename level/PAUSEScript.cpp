#include "level/PAUSEScript.h"

#include "level/SceneRefs.h"

void PAUSEScript::Pause() {
    time().timeScale = 0.0f;
    level::setShown(level::required(*this, pausePanel, "pausePanel"), true);
    channel().NotifyPlacement(rt::AdPlacement::Pause);
}

void PAUSEScript::registerType() {
    rt::TypeRegistry::global()
        .add<PAUSEScript>()
        .field("pausePanel", &PAUSEScript::pausePanel)
        .op("Pause", &PAUSEScript::Pause);
}
