#include "level/WaterHit.h"

#include "level/QzGAME_MANAGER.h"
#include "level/RescueSteps.h"

// The countdown is not frozen: should it run out later, the level fails a second time.
void WaterHit::onTriggerEnter(rt::SceneObject& other) {
    if (level::isPlayer(other))
        QzGAME_MANAGER::isGameFail = true;
}

void WaterHit::registerType() {
    rt::TypeRegistry::global().add<WaterHit>();
}
