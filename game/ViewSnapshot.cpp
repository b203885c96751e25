#include "game/ViewSnapshot.h"

#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>

#include "runtime/Engine.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Mesh.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/UiRole.h"

namespace game {

namespace {

// Numbers are rounded to four decimals: far below what the view can show, and short.
void vec(JsonText& out, const rt::Vec3& v) {
    out.beginArray();
    out.rounded4(v.x);
    out.rounded4(v.y);
    out.rounded4(v.z);
    out.endArray();
}
void quat(JsonText& out, const rt::Quat& q) {
    out.beginArray();
    out.rounded4(q.x);
    out.rounded4(q.y);
    out.rounded4(q.z);
    out.rounded4(q.w);
    out.endArray();
}
void rgba(JsonText& out, const glm::vec4& c) {
    out.beginArray();
    out.rounded4(c.r);
    out.rounded4(c.g);
    out.rounded4(c.b);
    out.rounded4(c.a);
    out.endArray();
}
void textOrNull(JsonText& out, const std::string* s) {
    if (s)
        out.string(*s);
    else
        out.null();
}

// Every object's keys are written in sorted order, as the library prints a tree.

bool shown(const rt::Component& c) {
    const rt::SceneObject* o = c.gameObject();
    return c.enabled() && !o->destroyed() && o->activeInHierarchy();
}

// The camera the view looks through: the first enabled camera active in the hierarchy
// (the player's, or a cutscene's own while its stage holds the screen and the player's
// camera is switched off).
void camera(JsonText& out, const rt::Engine& engine) {
    for (const rt::Camera* c : engine.componentsOfType<rt::Camera>(true)) {
        if (!shown(*c))
            continue;
        const rt::SceneObject& o = *c->gameObject();
        out.beginObject();
        out.key("far");
        out.rounded4(c->farClip);
        out.key("fov");
        out.rounded4(c->fieldOfView);
        out.key("near");
        out.rounded4(c->nearClip);
        out.key("position");
        vec(out, o.position());
        out.key("rotation");
        quat(out, o.rotation());
        out.endObject();
        return;
    }
    out.null();
}

// What the animation of the object shows: the animator's parameters and the clip player's
// current clip, the clip it fades from and how far the fade has come.
void animation(JsonText& out, const rt::Animator* animator, const rt::ClipPlayer* clips) {
    out.beginObject();
    if (clips && !clips->currentClip().empty()) {
        out.key("clip");
        out.string(clips->currentClip());
        if (clips->fadeProgress() < 1.0f) {
            out.key("fade");
            out.rounded4(clips->fadeProgress());
            out.key("from");
            out.string(clips->fadingFrom());
        }
    }
    if (animator) {
        out.key("params");
        out.beginObject();
        // Kept sorted by name, as the text wants them.
        for (const auto& entry : animator->parameters()) {
            out.key(entry.first);
            std::visit(
                [&out](auto v) {
                    if constexpr (std::is_same_v<decltype(v), float>)
                        out.rounded4(v);
                    else if constexpr (std::is_same_v<decltype(v), bool>)
                        out.boolean(v);
                    else
                        out.integer(v);
                },
                entry.second);
        }
        out.endObject();
    }
    out.endObject();
}

// The body the object sits on, when that body moved in the last fixed step, and its pose
// before the step.
struct Before {
    const rt::SceneObject* body;
    rt::Pose pose;
};
std::optional<Before> poseBefore(const rt::Engine& engine, const rt::SceneObject& o) {
    for (const rt::SceneObject* p = &o; p; p = p->parent())
        if (std::optional<rt::Pose> before = engine.fixedStepPoses().previous(*p))
            return Before{p, *before};
    return std::nullopt;
}

// The world pose the object had before that step: the body's earlier pose with the object
// where it is on the body now.
void previousPose(JsonText& out, const rt::SceneObject& o, const Before& b) {
    const rt::Quat inv = glm::inverse(b.body->rotation());
    const rt::Vec3 local = inv * (o.position() - b.body->position());
    out.key("previous");
    out.beginObject();
    out.key("position");
    vec(out, b.pose.position + b.pose.rotation * local);
    out.key("rotation");
    quat(out, b.pose.rotation * (inv * o.rotation()));
    out.endObject();
}

void lights(JsonText& out, const rt::Engine& engine) {
    out.beginArray();
    for (const rt::Light* l : engine.componentsOfType<rt::Light>(true)) {
        if (!shown(*l))
            continue;
        out.beginObject();
        out.key("color");
        vec(out, l->color);
        out.key("intensity");
        out.rounded4(l->intensity);
        out.key("rotation");
        quat(out, l->gameObject()->rotation());
        out.key("shadows");
        out.boolean(l->castShadows);
        out.endObject();
    }
    out.endArray();
}

const char* alignmentName(rt::TextAnchor a) {
    switch (a) {
        case rt::TextAnchor::UpperLeft:
            return "upperLeft";
        case rt::TextAnchor::UpperCenter:
            return "upperCenter";
        case rt::TextAnchor::MiddleCenter:
            return "middleCenter";
    }
    return "upperLeft";
}

void gui(JsonText& out, rt::Engine& engine) {
    out.beginArray();
    for (const rt::GuiLabel& g : engine.gui().labels()) {
        out.beginObject();
        out.key("align");
        out.string(alignmentName(g.style.alignment));
        out.key("color");
        rgba(out, g.style.textColor);
        out.key("fontSize");
        out.integer(g.style.fontSize);
        out.key("height");
        out.integer(g.rect.height);
        out.key("text");
        out.string(g.text);
        out.key("width");
        out.integer(g.rect.width);
        out.key("x");
        out.integer(g.rect.x);
        out.key("y");
        out.integer(g.rect.y);
        out.endObject();
    }
    out.endArray();
}

}  // namespace

int64_t ViewSnapshot::idOf(const rt::Mesh& mesh) {
    std::weak_ptr<void> life = mesh.lifetime();
    auto it = ids_.find(&mesh);
    // The same address may hold a later Mesh once the first one's scene is gone.
    const bool same = it != ids_.end() && !it->second.life.owner_before(life) &&
                      !life.owner_before(it->second.life);
    if (same)
        return it->second.id;
    ids_[&mesh] = {life, nextId_};
    return nextId_++;
}

// What moves an object: the first of a character, a navigating animal or a body on it or
// on an object above it.
template <typename Drawn, typename Mover>
void findMover(Drawn& d, const rt::SceneObject& o) {
    for (const rt::SceneObject* p = &o; p; p = p->parent()) {
        if (auto* c = p->getComponent<rt::CharacterController>()) {
            d.mover = c;
            d.moverKind = Mover::Character;
            return;
        }
        if (auto* a = p->getComponent<rt::NavAgent>()) {
            d.mover = a;
            d.moverKind = Mover::Agent;
            return;
        }
        if (auto* b = p->getComponent<rt::RigidBody>()) {
            d.mover = b;
            d.moverKind = Mover::Body;
            return;
        }
    }
}

// How fast what moves the object goes.
template <typename Drawn>
float speedOf(const Drawn& d) {
    switch (d.moverKind) {
        case decltype(d.moverKind)::Character:
            return glm::length(static_cast<const rt::CharacterController*>(d.mover)->velocity());
        case decltype(d.moverKind)::Agent:
            return glm::length(static_cast<const rt::NavAgent*>(d.mover)->velocity());
        case decltype(d.moverKind)::Body:
            return glm::length(static_cast<const rt::RigidBody*>(d.mover)->velocity);
        case decltype(d.moverKind)::None:
            break;
    }
    return 0.0f;
}

void ViewSnapshot::findDrawn(rt::Engine& engine) {
    const rt::Scene* scene = engine.activeScene();
    const uint64_t version = scene ? scene->hierarchyVersion() : 0;
    const uint64_t persistent = engine.persistentScene().hierarchyVersion();
    if (!drawn_.empty() && scene == drawnScene_ && version == drawnVersion_ &&
        persistent == drawnPersistentVersion_)
        return;
    drawnScene_ = scene;
    drawnVersion_ = version;
    drawnPersistentVersion_ = persistent;

    // A Mesh goes only with its object or its scene, and either changes the hierarchy.
    for (auto it = ids_.begin(); it != ids_.end();)
        it = it->second.life.expired() ? ids_.erase(it) : std::next(it);
    drawn_.clear();
    for (const rt::Mesh* m : engine.componentsOfType<rt::Mesh>()) {
        const rt::SceneObject& o = *m->gameObject();
        Drawn d;
        d.mesh = m;
        d.animator = o.getComponent<rt::Animator>();
        d.clips = o.getComponent<rt::ClipPlayer>();
        findMover<Drawn, Mover>(d, o);
        drawn_.push_back(d);
    }
}

void ViewSnapshot::writeMeshes(rt::Engine& engine) {
    findDrawn(engine);
    JsonText& out = out_;
    out.beginArray();
    for (Drawn& d : drawn_) {
        const rt::Mesh* m = d.mesh;
        if (!shown(*m))
            continue;
        const rt::SceneObject& o = *m->gameObject();
        if (d.id == 0)
            d.id = idOf(*m);
        const std::optional<Before> before = poseBefore(engine, o);
        const bool still = !d.animator && !d.clips && d.moverKind == Mover::None && !before;
        if (still && unchanged(d)) {
            out.raw(d.text);
            continue;
        }
        const size_t start = out.text().size();
        out.beginObject();
        if (d.animator || d.clips) {
            out.key("anim");
            animation(out, d.animator, d.clips);
        }
        out.key("color");
        vec(out, m->color);
        out.key("id");
        out.integer(d.id);
        if (!m->model.empty()) {
            out.key("model");
            out.string(m->model);
        }
        out.key("opacity");
        out.rounded4(m->opacity);
        out.key("position");
        vec(out, o.position());
        if (before)
            previousPose(out, o, *before);
        out.key("rotation");
        quat(out, o.rotation());
        out.key("scale");
        vec(out, o.lossyScale());
        out.key("shadows");
        out.boolean(m->castShadows);
        out.key("shape");
        out.string(m->shape);
        out.key("size");
        vec(out, m->size);
        if (d.moverKind != Mover::None) {
            out.key("speed");
            out.rounded4(speedOf(d));
        }
        out.endObject();
        if (still) {
            const std::string& text = out.text();
            const size_t from = text[start] == ',' ? start + 1 : start;
            d.text.assign(text, from, std::string::npos);
            remember(d);
        }
    }
    out.endArray();
}

bool ViewSnapshot::unchanged(const Drawn& d) {
    const rt::Mesh& m = *d.mesh;
    return !d.text.empty() && m.gameObject()->transformVersion() == d.transformVersion &&
           m.size == d.size && m.color == d.color && m.opacity == d.opacity &&
           m.castShadows == d.castShadows && m.shape == d.shape && m.model == d.model;
}

void ViewSnapshot::remember(Drawn& d) {
    const rt::Mesh& m = *d.mesh;
    d.transformVersion = m.gameObject()->transformVersion();
    d.size = m.size;
    d.color = m.color;
    d.opacity = m.opacity;
    d.castShadows = m.castShadows;
    d.shape = m.shape;
    d.model = m.model;
}

// The visible objects under a root named "Canvas" that carry a label, button, slider,
// image or role, in scene order; only the canvases' subtrees are walked, and a hidden
// object's subtree is hidden too.
void ViewSnapshot::writeUi(rt::Engine& engine) {
    out_.beginArray();
    for (const rt::Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene)
            continue;
        for (const rt::SceneObject* root : scene->roots()) {
            if (root->name() != "Canvas")
                continue;
            path_.assign("/").append(root->name());
            writeUiUnder(*root, 1);
        }
    }
    out_.endArray();
}

void ViewSnapshot::writeUiUnder(const rt::SceneObject& o, int depth) {
    if (!o.activeInHierarchy())
        return;
    if (!o.destroyed()) {
        auto* label = o.getComponent<rt::Label>();
        auto* button = o.getComponent<rt::Button>();
        auto* slider = o.getComponent<rt::Slider>();
        auto* image = o.getComponent<rt::Image>();
        auto* role = o.getComponent<rt::UiRole>();
        const bool hasRole = role && !role->role.empty();
        const bool hasHint = role && !role->hint.empty();
        if (label || button || slider || image || hasRole || hasHint) {
            JsonText& out = out_;
            out.beginObject();
            out.key("button");
            out.boolean(button != nullptr);
            out.key("depth");
            out.integer(depth);
            if (hasHint) {
                out.key("hint");
                out.string(role->hint);
            }
            out.key("image");
            textOrNull(out, image ? &image->sprite : nullptr);
            out.key("interactable");
            if (button)
                out.boolean(button->interactable);
            else
                out.null();
            out.key("path");
            out.string(path_);
            if (hasRole) {
                out.key("role");
                out.string(role->role);
            }
            out.key("slider");
            if (slider) {
                out.beginObject();
                out.key("max");
                out.rounded4(slider->maxValue());
                out.key("value");
                out.rounded4(slider->value());
                out.endObject();
            } else {
                out.null();
            }
            out.key("text");
            if (label)
                out.string(label->text());
            else
                out.null();
            out.endObject();
        }
    }
    const size_t length = path_.size();
    for (const rt::SceneObject* child : o.children()) {
        path_.append("/").append(child->name());
        writeUiUnder(*child, depth + 1);
        path_.resize(length);
    }
}

const std::string& ViewSnapshot::text(rt::Engine& engine, std::string_view audio) {
    const rt::Scene* scene = engine.activeScene();
    JsonText& out = out_;
    out.clear();
    out.beginObject();
    if (!audio.empty()) {
        out.key("audio");
        out.raw(audio);
    }
    out.key("camera");
    camera(out, engine);
    out.key("frame");
    out.integer(static_cast<int64_t>(engine.time().frameCount));
    out.key("gui");
    gui(out, engine);
    out.key("lights");
    lights(out, engine);
    out.key("meshes");
    writeMeshes(engine);
    out.key("scene");
    if (scene)
        out.string(scene->name());
    else
        out.null();
    out.key("sky");
    if (scene && !scene->sky().empty())
        out.string(scene->sky());
    else
        out.null();
    out.key("stepFraction");
    out.rounded4(engine.fixedStepFraction());
    out.key("timeScale");
    out.rounded4(engine.time().timeScale);
    out.key("ui");
    writeUi(engine);
    out.endObject();
    return out.text();
}

nlohmann::json ViewSnapshot::take(rt::Engine& engine) {
    return nlohmann::json::parse(text(engine));
}

}  // namespace game
