#include "scenes/DangerZone.h"

#include "scenes/Controller.h"

void DangerZone::onTriggerEnter(rt::SceneObject& other) {
    if (!other.compareTag("Player"))
        return;
    for (Controller* animal : animals)
        if (animal)
            animal->isDangerAround = true;
}

void DangerZone::registerType() {
    rt::TypeRegistry::global().add<DangerZone>().field("animals", &DangerZone::animals);
}
