#include "scenes/TyreRotations.h"

#include "scenes/SceneRefs.h"

void TyreRotations::onFrame() {
    gameObject()->setRotation(scenes::required(*this, Tyre, "Tyre").rotation());
}

void TyreRotations::registerType() {
    rt::TypeRegistry::global().add<TyreRotations>().field("Tyre", &TyreRotations::Tyre);
}
