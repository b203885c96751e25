#include "scenes/RuntimeCheck.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/SceneRefs.h"

void RuntimeCheck::onFirstFrame() {
    player = engine().findWithTag("Player");
    prevPos = rt::Vec2(0.0f);
}

void RuntimeCheck::onFrame() {
    pos = engine().input().pointer();
    deltaPos = pos - prevPos;
    prevPos = engine().input().pointer();
    if (!player) {
        rt::refs::configurationError(*this, "no active object is tagged \"Player\"");
        return;
    }
    rt::SceneObject& self = *gameObject();
    self.rotateAround(self.position(), player->position(), deltaPos.x * deltaTime());
}

void RuntimeCheck::registerType() {
    rt::TypeRegistry::global().add<RuntimeCheck>();
}
