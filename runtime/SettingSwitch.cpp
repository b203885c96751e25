#include "runtime/SettingSwitch.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"

namespace rt {

void SettingSwitch::onFirstFrame() {
    if (target)
        target->setActive(engine().settings().flag(setting));
}

void SettingSwitch::registerType() {
    TypeRegistry::global()
        .add<SettingSwitch>()
        .field("setting", &SettingSwitch::setting)
        .field("target", &SettingSwitch::target);
}

}  // namespace rt
