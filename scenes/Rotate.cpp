#include "scenes/Rotate.h"

#include "runtime/SceneObject.h"

void Rotate::onFrame() {
    gameObject()->rotateLocal(rt::Vec3(0.0f, -speed * deltaTime(), 0.0f));
}

void Rotate::registerType() {
    rt::TypeRegistry::global().add<Rotate>().field("speed", &Rotate::speed);
}
