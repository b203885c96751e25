#include "level/LevelSky.h"

#include "level/Qzdailogs.h"

void LevelSky::onEnable() {
    if (sky.empty() || !Qzdailogs::instance)
        return;
    Qzdailogs::instance->Skyboxes = {sky};
}

void LevelSky::registerType() {
    rt::TypeRegistry::global().add<LevelSky>().field("sky", &LevelSky::sky);
}
