#include "scenes/RuntimeCheck.h"

#include "runtime/SceneObject.h"
#include "scenes/SceneRefs.h"

void RuntimeCheck::onFirstFrame() {
    player = engine().findWithTag("Player");
    prevPos = rt::Vec2(0.0f);
}

void RuntimeCheck::onFrame() {
    pos = engine().input().pointer();
    deltaPos = pos - prevPos;
    prevPos = engine().input().pointer();
    rt::SceneObject& target =
        scenes::required(*this, player, "player (an active object tagged \"Player\")");
    rt::SceneObject& self = *gameObject();
    self.rotateAround(self.position(), target.position(), deltaPos.x * deltaTime());
}

void RuntimeCheck::registerType() {
    rt::TypeRegistry::global().add<RuntimeCheck>();
}
