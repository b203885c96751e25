#include "runtime/RuntimeTypes.h"

#include <functional>
#include <utility>

#include "runtime/Follow.h"
#include "runtime/MotionTypes.h"
#include "runtime/Reflection.h"
#include "runtime/SettingSwitch.h"
#include "runtime/TimedEvent.h"
#include "runtime/TriggerEvent.h"
#include "runtime/audio/MotionSound.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/audio/TriggerSound.h"
#include "runtime/camera/CameraTypes.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Mesh.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/UiRole.h"

namespace rt {

namespace {

// A Mesh's look read and set by name; setting it tells the view it changed.
template <typename V>
std::function<V(Mesh&)> lookGet(V Mesh::*member) {
    return [member](Mesh& m) { return m.*member; };
}
template <typename V>
std::function<void(Mesh&, V)> lookSet(V Mesh::*member) {
    return [member](Mesh& m, V v) {
        m.*member = std::move(v);
        m.lookChanged();
    };
}

}  // namespace

void registerRuntimeTypes() {
    auto& r = TypeRegistry::global();
    r.add<Label>(false)
        .property<std::string>(
            "text", [](Label& l) { return l.text(); },
            [](Label& l, const std::string& t) { l.setText(t); })
        .field("fontSize", &Label::fontSize);
    r.add<Button>(false)
        .property<bool>(
            "interactable", [](Button& b) { return b.interactable(); },
            [](Button& b, bool on) { b.setInteractable(on); })
        .field("sound", &Button::sound);
    r.add<Slider>(false)
        .property<float>(
            "minValue", [](Slider& s) { return s.minValue(); },
            [](Slider& s, float v) { s.setRange(v, s.maxValue()); })
        .property<float>(
            "maxValue", [](Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.setRange(s.minValue(), v); })
        .property<float>(
            "value", [](Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.setValue(v); });
    r.add<Image>(false).property<std::string>(
        "sprite", [](Image& i) { return i.sprite(); },
        [](Image& i, const std::string& s) { i.setSprite(s); });
    r.add<UiRole>(false)
        .property<std::string>(
            "role", [](UiRole& u) { return u.role(); },
            [](UiRole& u, const std::string& s) { u.setRole(s); })
        .property<std::string>(
            "hint", [](UiRole& u) { return u.hint(); },
            [](UiRole& u, const std::string& s) { u.setHint(s); });
    r.add<SoundSource>(false)
        .field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("pitch", &SoundSource::pitch)
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .field("spatial", &SoundSource::spatial)
        .field("range", &SoundSource::range)
        .op("Play", &SoundSource::play)
        .op("Stop", &SoundSource::stop);
    r.add<Mesh>(false)
        .property<std::string>("shape", lookGet(&Mesh::shape), lookSet(&Mesh::shape))
        .property<std::string>("model", lookGet(&Mesh::model), lookSet(&Mesh::model))
        .property<Vec3>("size", lookGet(&Mesh::size), lookSet(&Mesh::size))
        .property<Vec3>("color", lookGet(&Mesh::color), lookSet(&Mesh::color))
        .property<float>("opacity", lookGet(&Mesh::opacity), lookSet(&Mesh::opacity))
        .property<bool>("castShadows", lookGet(&Mesh::castShadows), lookSet(&Mesh::castShadows));
    r.add<Camera>(false)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
    r.add<Light>(false)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("castShadows", &Light::castShadows);
    TimedEvent::registerType();
    TriggerEvent::registerType();
    Follow::registerType();
    MotionSound::registerType();
    TriggerSound::registerType();
    SettingSwitch::registerType();
    registerPhysicsTypes();
    registerMotionTypes();
    registerCameraTypes();
}

}  // namespace rt
