#include "runtime/ui/Button.h"

#include "runtime/Engine.h"
#include "runtime/Invoke.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/replay/ReplayRecorder.h"

namespace rt {

PressResult Button::press() {
    SceneObject* o = gameObject();
    if (!o || !o->activeInHierarchy() || !enabled())
        return PressResult::Hidden;
    if (!interactable_)
        return PressResult::NotInteractable;
    if (Engine* en = o->engine(); en && en->recorder())
        en->recorder()->pressed(*o);
    if (sound)
        sound->play();
    // The bindings are copied: an operation may change the button's own wiring.
    const std::vector<ButtonBinding> bindings = onClick;
    for (const ButtonBinding& b : bindings) {
        try {
            if (!b.target)
                throw ReflectionError("the binding has no target object");
            callOperation(*b.target, b.component, b.operation, b.argument);
        } catch (const std::exception& e) {
            if (Engine* en = o->engine())
                en->log().error("button " + o->path() + ": " + e.what());
        }
    }
    return PressResult::Pressed;
}

}  // namespace rt
