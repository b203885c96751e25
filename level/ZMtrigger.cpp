#include "level/ZMtrigger.h"

#include "level/RescueSteps.h"
#include "runtime/SceneLoader.h"
#include "runtime/SceneRefs.h"

void ZMtrigger::onTriggerEnter(rt::SceneObject& other) {
    const std::string& own = gameObject()->name();
    if (level::isPlayer(other) && own == "Cube2")
        startRoutine("compl");
    if (level::isPlayer(other) && own == "Cube1")
        startRoutine("Cube1Trigger1");
}

rt::Routine ZMtrigger::Cube1Trigger1() {
    return level::pickUp(*this, &waving1);
}

rt::Routine ZMtrigger::complRoutine() {
    return level::deliver(*this, delivered_);
}

void ZMtrigger::backH() {
    rt::refs::setShown(*this, backHomeScreen, false);
    scenes().loadInBackground("MENU");
}

void ZMtrigger::registerType() {
    rt::TypeRegistry::global()
        .add<ZMtrigger>()
        .field("waving1", &ZMtrigger::waving1)
        .field("backHomeScreen", &ZMtrigger::backHomeScreen)
        .op("backH", &ZMtrigger::backH)
        .routine("Cube1Trigger1", &ZMtrigger::Cube1Trigger1)
        .routine("compl", &ZMtrigger::complRoutine);
}
