#include "runtime/Follow.h"

#include "runtime/Engine.h"

#include "runtime/SceneObject.h"

namespace rt {

void Follow::onAfterFrame() {
    SceneObject* t = target ? target : engine().findWithTag(tag);
    if (!t || t == gameObject())
        return;
    gameObject()->setPosition(t->position() + offset);
    if (copyRotation)
        gameObject()->setRotation(t->rotation());
}

void Follow::registerType() {
    TypeRegistry::global()
        .add<Follow>()
        .field("target", &Follow::target)
        .field("tag", &Follow::tag)
        .field("offset", &Follow::offset)
        .field("copyRotation", &Follow::copyRotation);
}

}  // namespace rt
