// The view snapshot: the JSON text the page draws from (docs/WEB_BRIDGE.md). Index, in
// file order:
//   vec, quat, rgba, camera, animation, lights, gui   writers of one value each
//   poseBefore, previousPose   where a body stood before the last fixed step
//   idOf, knownId              mesh ids, never given twice
//   findDrawn, findMover       the shapes drawn and what moves each (kept across frames)
//   writeGone, writeOrder      ids that went; the scene order of the shapes
//   motionFields, writeMotion, writeEntry   one shape's entry
//   writeMeshes                every shape (a whole view, or a changed hierarchy)
//   readChanges, writeChangedMeshes, writeShape, writeHeldShape   only what changed
//   findUi, refreshUiItem, writeUiEntry, writeUi   the interface under "Canvas"
//   writeCamera, writeLights, writeHeld            values sent only when they change
//   text, take                 the snapshot as a whole (Kind: changes or whole)
#include "game/ViewSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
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
const rt::Camera* shownCamera(const std::vector<rt::Camera*>& cameras) {
    for (const rt::Camera* c : cameras)
        if (shown(*c))
            return c;
    return nullptr;
}

// The camera's fields, in the sorted order of their keys (`look` and `reach` only where a
// rig moves it: the point it looks at and the free line behind it).
enum CameraField : size_t { kFar, kFov, kLook, kNear, kCameraPosition, kReach, kCameraRotation };
constexpr const char* kCameraKeys[] = {"far",      "fov",   "look",    "near",
                                       "position", "reach", "rotation"};

void cameraFields(std::array<JsonText, kCameraFields>& f, const rt::Camera& c) {
    for (JsonText& t : f)
        t.clear();
    const rt::SceneObject& o = *c.gameObject();
    f[kFar].rounded4(c.farClip);
    f[kFov].rounded4(c.fieldOfView);
    if (c.clearReach > 0.0f) {
        vec(f[kLook], c.lookPoint);
        f[kReach].rounded4(c.clearReach);
    }
    f[kNear].rounded4(c.nearClip);
    vec(f[kCameraPosition], o.position());
    quat(f[kCameraRotation], o.rotation());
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
    out.beginObject();
    out.key("position");
    vec(out, b.pose.position + b.pose.rotation * local);
    out.key("rotation");
    quat(out, b.pose.rotation * (inv * o.rotation()));
    out.endObject();
}

void lights(JsonText& out, const std::vector<const rt::Light*>& shownLights) {
    out.beginArray();
    for (const rt::Light* l : shownLights) {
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

void gui(JsonText& out, rt::Engine& engine) {
    out.beginArray();
    for (const rt::GuiLabel& g : engine.gui().labels()) {
        out.beginObject();
        out.key("align");
        out.string(rt::textAnchorName(g.style.alignment));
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
    if (int64_t id = knownId(mesh))
        return id;
    ids_[&mesh] = {mesh.lifetime(), nextId_};
    return nextId_++;
}

// The id given to this Mesh, or 0: the same address may hold a later Mesh once the first
// one's scene is gone.
int64_t ViewSnapshot::knownId(const rt::Mesh& mesh) const {
    auto it = ids_.find(&mesh);
    if (it == ids_.end())
        return 0;
    std::weak_ptr<void> life = mesh.lifetime();
    const bool same = !it->second.life.owner_before(life) && !life.owner_before(it->second.life);
    return same ? it->second.id : 0;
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

// What the view is written from, found again when the hierarchy changed.
void ViewSnapshot::findDrawn(rt::Engine& engine) {
    const rt::Scene* scene = engine.activeScene();
    const uint64_t version = scene ? scene->hierarchyVersion() : 0;
    const uint64_t persistent = engine.persistentScene().hierarchyVersion();
    if (found_ && scene == drawnScene_ && version == drawnVersion_ &&
        persistent == drawnPersistentVersion_)
        return;
    found_ = true;
    findUi(engine);
    // Cameras and lights are few; which are shown is asked each frame.
    cameras_ = engine.componentsOfType<rt::Camera>();
    lights_ = engine.componentsOfType<rt::Light>();
    cameraKept_ = lightsKept_ = false;  // the same address may hold another one now
    drawnScene_ = scene;
    drawnVersion_ = version;
    drawnPersistentVersion_ = persistent;

    // A Mesh goes only with its object or its scene, and either changes the hierarchy.
    for (auto it = ids_.begin(); it != ids_.end();)
        it = it->second.life.expired() ? ids_.erase(it) : std::next(it);
    // What the reader holds of the shapes that stay is kept; the list itself is found anew.
    std::unordered_map<int64_t, size_t> before;
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].id != 0)
            before.emplace(shapes_[i].id, i);
    std::vector<Shape> shapes;
    std::vector<Drawn> drawn;
    shapeGates_.clear();
    shapeOf_.clear();
    moving_.clear();
    movingGates_.clear();
    for (const rt::Mesh* m : engine.componentsOfType<rt::Mesh>()) {
        const rt::SceneObject& o = *m->gameObject();
        Shape s;
        Drawn d;
        if (const int64_t id = knownId(*m)) {
            if (auto it = before.find(id); it != before.end()) {
                s = std::move(shapes_[it->second]);
                d = std::move(drawn_[it->second]);
            }
            s.id = id;
        }
        s.mesh = m;
        s.object = &o;
        shapeGates_.add(o);
        d.animator = o.getComponent<rt::Animator>();
        d.clips = o.getComponent<rt::ClipPlayer>();
        d.mover = nullptr;
        d.moverKind = Mover::None;
        d.motionFrom.valid = false;
        findMover<Drawn, Mover>(d, o);
        s.plain = !d.animator && !d.clips && d.moverKind == Mover::None;
        const auto index = static_cast<uint32_t>(shapes.size());
        shapeOf_.emplace(&o, index);
        if (!s.plain) {
            moving_.push_back(index);
            movingGates_.add(o);
        }
        shapes.push_back(std::move(s));
        drawn.push_back(std::move(d));
    }
    shapes_.swap(shapes);
    drawn_.swap(drawn);
    rebuilt_ = true;
}

// The ids the reader holds that are no longer shown.
void ViewSnapshot::writeGone() {
    if (!listMoved_)
        return;
    std::vector<int64_t> shownNow = order_;
    std::sort(shownNow.begin(), shownNow.end());
    bool any = false;
    for (int64_t id : heldOrder_) {
        if (std::binary_search(shownNow.begin(), shownNow.end(), id))
            continue;
        if (!any) {
            out_.key("gone");
            out_.beginArray();
            any = true;
        }
        out_.integer(id);
    }
    if (any)
        out_.endArray();
}

// The list's order, when the reader cannot tell it: it keeps its order without the ids
// that went and adds the new ones at the end.
void ViewSnapshot::writeOrder() {
    if (partial_)
        return;  // the list is the one the reader holds
    size_t i = 0;
    bool same = true;
    const auto next = [&](int64_t id) {
        same = same && i < order_.size() && order_[i] == id;
        ++i;
    };
    if (listMoved_) {
        std::vector<int64_t> shownNow = order_;
        std::sort(shownNow.begin(), shownNow.end());
        for (int64_t id : heldOrder_)
            if (std::binary_search(shownNow.begin(), shownNow.end(), id))
                next(id);
        for (int64_t id : fresh_)
            next(id);
        same = same && i == order_.size();
    }
    if (!same) {
        out_.key("order");
        out_.beginArray();
        for (int64_t id : order_)
            out_.integer(id);
        out_.endArray();
    }
    heldOrder_.swap(order_);
}

namespace {

// The fields of a shape's entry that move with it, as text, in the sorted order of their
// keys: its animation, its pose, the pose before the last step when it rides a body that
// moved, its scale, and the speed of what moves it. Empty: the shape has no such field.
enum MotionField : size_t { kAnim, kPosition, kPrevious, kRotation, kScale, kSpeed };
constexpr const char* kMotionKeys[] = {"anim",     "position", "previous",
                                       "rotation", "scale",    "speed"};

// A value the reader holds as it is now has the text it was sent as: only the others are
// written (most moves change the position alone). Compared bit for bit: 0 and -0 differ in
// text.
template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename Mover, typename Drawn>
MotionTexts motionFields(std::array<JsonText, kMotionFields>& f, const rt::SceneObject& o, Drawn& d,
                         const std::optional<Before>& before) {
    for (JsonText& t : f)
        t.clear();
    auto& v = d.heldValues;
    const bool known = d.held.held() && v.known;
    const rt::Vec3 position = o.position();
    const rt::Quat rotation = o.rotation();
    const rt::Vec3 scale = o.lossyScale();
    const float speed = speedOf(d);
    MotionTexts texts;
    if (d.animator || d.clips) {
        animation(f[kAnim], d.animator, d.clips);
        texts[kAnim] = f[kAnim].view();
    }
    // The held text while the value is the held one, else the value written anew.
    const auto take = [&](MotionField k, bool same, auto write) {
        if (known && same) {
            texts[k] = d.held[k];
            return;
        }
        write(f[k]);
        texts[k] = f[k].view();
    };
    take(kPosition, sameBits(position, v.position), [&](JsonText& t) { vec(t, position); });
    if (before) {
        previousPose(f[kPrevious], o, *before);
        texts[kPrevious] = f[kPrevious].view();
    }
    take(kRotation, sameBits(rotation, v.rotation), [&](JsonText& t) { quat(t, rotation); });
    take(kScale, sameBits(scale, v.scale), [&](JsonText& t) { vec(t, scale); });
    if (d.moverKind != Mover::None)
        take(kSpeed, sameBits(speed, v.speed), [&](JsonText& t) { t.rounded4(speed); });
    // Held once these texts are (they are the held ones, or about to be).
    v = {position, rotation, scale, speed, true};
    return texts;
}

void field(JsonText& out, const MotionTexts& f, MotionField k) {
    if (f[k].empty())
        return;
    out.key(kMotionKeys[k]);
    out.raw(f[k]);
}

// A move of a shape the reader holds: its id and the fields it holds otherwise.
void writeMotion(JsonText& out, int64_t id, const HeldFields<kMotionFields>& held,
                 const MotionTexts& f) {
    out.beginObject();
    held.writeChange(out, kAnim, kMotionKeys[kAnim], f[kAnim]);
    out.key("id");
    out.integer(id);
    for (size_t k = kPosition; k < kMotionFields; ++k)
        held.writeChange(out, k, kMotionKeys[k], f[k]);
    out.endObject();
}

template <typename Shape>
void writeEntry(JsonText& out, const Shape& s, const MotionTexts& f) {
    const rt::Mesh* m = s.mesh;
    out.beginObject();
    field(out, f, kAnim);
    out.key("color");
    vec(out, m->color);
    out.key("id");
    out.integer(s.id);
    if (!m->model.empty()) {
        out.key("model");
        out.string(m->model);
    }
    out.key("opacity");
    out.rounded4(m->opacity);
    field(out, f, kPosition);
    field(out, f, kPrevious);
    field(out, f, kRotation);
    field(out, f, kScale);
    out.key("shadows");
    out.boolean(m->castShadows);
    out.key("shape");
    out.string(m->shape);
    out.key("size");
    vec(out, m->size);
    field(out, f, kSpeed);
    out.endObject();
}

}  // namespace

// The shapes shown now, in list order, into list_: nothing for a shape the reader holds as
// it is, its pose for one that moved, the whole entry for any other. Their ids go into
// order_, and those the reader gets anew into fresh_.
void ViewSnapshot::writeMeshes(rt::Engine& engine) {
    order_.clear();
    fresh_.clear();
    list_.clear();
    list_.beginArray();
    const size_t count = shapes_.size();
    shapeGates_.forEachUnderActiveGate([&](size_t i) {
        // The shapes' components and objects lie apart in memory: asked for early.
        constexpr size_t kAhead = 6;
        if (i + kAhead < count) {
            __builtin_prefetch(shapes_[i + kAhead].mesh);
            __builtin_prefetch(shapes_[i + kAhead].object);
        }
        writeShape(engine, i);
    });
    list_.endArray();
    // Every shape listed was listed last time, as many as then and in the same order (the
    // list was not found anew): the reader's list is this one. Else the lists are compared.
    listMoved_ = rebuilt_ || !fresh_.empty() || order_.size() != heldOrder_.size();
    listMoved_ = listMoved_ && order_ != heldOrder_;
    rebuilt_ = false;
}

namespace {

template <typename Shape>
bool shownNow(const Shape& s) {
    return s.mesh->enabled() && !s.object->destroyed() && s.object->activeInHierarchy();
}

}  // namespace

// The shapes the scenes list as changed since the last snapshot, and those something moves
// or animates, into visit_ in list order; false when a scene's list does not reach back to
// the last snapshot.
bool ViewSnapshot::readChanges(rt::Engine& engine) {
    visit_.clear();
    listed_.clear();
    uiVisit_.clear();
    bool complete = true;
    const auto read = [&](rt::Scene* scene, uint64_t& from) {
        if (!scene)
            return;
        std::span<rt::SceneObject* const> changed;
        complete = scene->changes().read(from, changed) && complete;
        from = scene->changes().end();
        if (!complete)
            return;
        for (const rt::SceneObject* o : changed) {
            if (auto ui = uiOf_.find(o); ui != uiOf_.end())
                uiVisit_.push_back(ui->second);
            auto it = shapeOf_.find(o);
            if (it == shapeOf_.end())
                continue;
            // A moving shape shown now is visited with the moving ones.
            for (uint32_t k = it->second; k < shapes_.size() && shapes_[k].object == o; ++k)
                if (shapes_[k].plain || !shownNow(shapes_[k]))
                    listed_.push_back(k);
        }
    };
    read(engine.activeScene(), activeRead_);
    read(&engine.persistentScene(), persistentRead_);
    if (!complete)
        return false;
    // The listed shapes are few, the moving ones many (in every level, most of them hidden
    // under a level not played): the listed ones sorted, merged in order with the moving
    // ones shown. A moving shape that is not shown and was not shown before has nothing to
    // send; one that was shown before and is not now changed its activity, and is listed.
    std::sort(listed_.begin(), listed_.end());
    auto next = listed_.begin();
    movingGates_.forEachUnderActiveGate([&](size_t k) {
        const uint32_t i = moving_[k];
        const Shape& s = shapes_[i];
        if (!shownNow(s)) {
            movingGates_.hidden(k, *s.object);
            return;
        }
        for (; next != listed_.end() && *next < i; ++next)
            visit_.push_back(*next);
        visit_.push_back(i);
    });
    visit_.insert(visit_.end(), next, listed_.end());
    return true;
}

// The changes of the shapes in visit_, into list_, when each of them is shown as it was in
// the last snapshot (and so the reader's list stays); false, with nothing written, when one
// came or went.
bool ViewSnapshot::writeChangedMeshes(rt::Engine& engine) {
    for (uint32_t i : visit_)
        if (shownNow(shapes_[i]) != (shapes_[i].shownIn == snapshot_))
            return false;
    list_.clear();
    list_.beginArray();
    for (uint32_t i : visit_)
        if (shapes_[i].shownIn == snapshot_)
            writeHeldShape(engine, i, true);
    list_.endArray();
    listMoved_ = false;
    return true;
}

// A shape under an active gate.
void ViewSnapshot::writeShape(rt::Engine& engine, size_t i) {
    Shape& s = shapes_[i];
    if (!shownNow(s)) {
        shapeGates_.hidden(i, *s.object);
        return;
    }
    const bool held = s.shownIn + 1 == snapshot_;
    s.shownIn = snapshot_;
    if (s.id == 0)
        s.id = idOf(*s.mesh);
    order_.push_back(s.id);
    writeHeldShape(engine, i, held);
}

namespace {

// Whether a moving shape's pose entry would be written as the last one was: the same
// transform, animation and speed, and no step of a body since (which adds its earlier
// pose).
template <typename Drawn>
bool motionStands(const Drawn& d, uint32_t transform, bool stepped) {
    const auto& from = d.motionFrom;
    if (!from.valid || stepped || from.transform != transform || from.speed != speedOf(d))
        return false;
    if (d.animator && d.animator->revision() != from.animation)
        return false;
    return !d.clips || (d.clips->fadeProgress() >= 1.0f && d.clips->currentClip() == from.clip);
}

template <typename Drawn>
void motionWritten(Drawn& d, uint32_t transform, bool stepped) {
    auto& from = d.motionFrom;
    from.transform = transform;
    from.animation = d.animator ? d.animator->revision() : 0;
    from.speed = speedOf(d);
    if (d.clips)
        from.clip = d.clips->currentClip();
    from.valid = !stepped;
}

}  // namespace

// A shown shape's entry, its pose or nothing; `held`: whether the reader holds it.
void ViewSnapshot::writeHeldShape(rt::Engine& engine, size_t i, bool held) {
    Shape& s = shapes_[i];
    const rt::Mesh* m = s.mesh;
    const rt::SceneObject& o = *s.object;
    const uint32_t version = o.transformVersion();
    const bool poseKnown = s.plain && s.motionStill && s.motionVersion == version;
    const bool lookKnown = held && s.heldLook == m->lookVersion();
    if (lookKnown && poseKnown)
        return;  // most shapes, most frames
    Drawn& d = drawn_[i];
    JsonText& out = list_;
    // Only a body moves in the fixed steps, and a body is a mover.
    const std::optional<Before> before = s.plain ? std::nullopt : poseBefore(engine, o);
    if (lookKnown) {
        if (motionStands(d, version, before.has_value()))
            return;  // an animal standing in its idle clip, a body at rest
        const MotionTexts now = motionFields<Mover>(field_, o, d, before);
        s.motionStill = s.plain;
        s.motionVersion = version;
        motionWritten(d, version, before.has_value());
        if (d.held.same(now))
            return;
        writeMotion(out, s.id, d.held, now);
        d.held.hold(now, heldScratch_);
        return;
    }
    if (!held)
        fresh_.push_back(s.id);
    // A plain shape's whole entry is written again as it was while its pose and look stay
    // (the reader held those fields since).
    if (s.plain && !d.text.empty() && d.textVersion == version && d.textLook == m->lookVersion()) {
        out.raw(d.text);
    } else {
        const MotionTexts now = motionFields<Mover>(field_, o, d, before);
        const size_t start = out.size();
        writeEntry(out, s, now);
        d.held.hold(now, heldScratch_);
        if (s.plain) {
            const std::string_view text = out.view();
            d.text.assign(text.substr(text[start] == ',' ? start + 1 : start));
            d.textVersion = version;
            d.textLook = m->lookVersion();
        }
    }
    s.heldLook = m->lookVersion();
    if (!poseKnown) {
        s.motionStill = s.plain;
        s.motionVersion = version;
        motionWritten(d, version, before.has_value());
    }
}

// The objects under a root named "Canvas" that carry a label, button, slider, image or
// role, in scene order; only the canvases' subtrees are walked.
void ViewSnapshot::findUi(rt::Engine& engine) {
    uiItems_.clear();
    uiGates_.clear();
    uiOf_.clear();
    uiFound_ = true;
    for (const rt::Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene)
            continue;
        for (const rt::SceneObject* root : scene->roots()) {
            if (root->name() != "Canvas")
                continue;
            path_.assign("/").append(root->name());
            findUiUnder(*root, 1);
        }
    }
}

void ViewSnapshot::findUiUnder(const rt::SceneObject& o, int depth) {
    UiItem item;
    item.object = &o;
    item.label = o.getComponent<rt::Label>();
    item.button = o.getComponent<rt::Button>();
    item.slider = o.getComponent<rt::Slider>();
    item.image = o.getComponent<rt::Image>();
    item.role = o.getComponent<rt::UiRole>();
    if (item.label || item.button || item.slider || item.image || item.role) {
        item.depth = depth;
        scratch_.clear();
        scratch_.string(path_);
        item.path.assign(scratch_.view());
        uiOf_.emplace(&o, static_cast<uint32_t>(uiItems_.size()));
        uiItems_.push_back(std::move(item));
        uiGates_.add(o);
    }
    const size_t length = path_.size();
    for (const rt::SceneObject* child : o.children()) {
        path_.append("/").append(child->name());
        findUiUnder(*child, depth + 1);
        path_.resize(length);
    }
}

namespace {

// A component of the object found earlier, or the one that took its place.
template <typename T>
void stillThere(const T*& c, const rt::SceneObject& o) {
    if (c && c->destroyed())
        c = o.getComponent<T>();
}

template <typename T>
uint64_t lookOf(const T* c) {
    return c ? c->lookVersion() : 0;
}

}  // namespace

// Whether the interface item is shown and its entry, written again when a look it was
// written from moved; true when either changed.
bool ViewSnapshot::refreshUiItem(size_t i) {
    UiItem& item = uiItems_[i];
    const rt::SceneObject& o = *item.object;
    const bool wasListed = item.listed;
    item.listed = false;
    if (!o.activeInHierarchy() || o.destroyed())
        return wasListed;
    const rt::Component* before[] = {item.label, item.button, item.slider, item.image, item.role};
    stillThere(item.label, o);
    stillThere(item.button, o);
    stillThere(item.slider, o);
    stillThere(item.image, o);
    stillThere(item.role, o);
    const rt::Component* now[] = {item.label, item.button, item.slider, item.image, item.role};
    const bool replaced = !std::equal(std::begin(before), std::end(before), std::begin(now));
    // The versions only rise, so their sum moves with any of them.
    const uint64_t looks = lookOf(item.label) + lookOf(item.button) + lookOf(item.slider) +
                           lookOf(item.image) + lookOf(item.role);
    if (item.entry.empty() || replaced || looks != item.looks) {
        writeUiEntry(item);
        item.looks = looks;
        item.listed = !item.entry.empty();
        return true;
    }
    item.listed = true;
    return !wasListed;
}

// An item's entry, or nothing when it has nothing to show (a role with neither role nor hint).
void ViewSnapshot::writeUiEntry(UiItem& item) {
    item.entry.clear();
    const bool hasRole = item.role && !item.role->role().empty();
    const bool hasHint = item.role && !item.role->hint().empty();
    if (!item.label && !item.button && !item.slider && !item.image && !hasRole && !hasHint)
        return;
    JsonText& out = scratch_;
    out.clear();
    out.beginObject();
    out.key("button");
    out.boolean(item.button != nullptr);
    out.key("depth");
    out.integer(item.depth);
    if (hasHint) {
        out.key("hint");
        out.string(item.role->hint());
    }
    out.key("image");
    textOrNull(out, item.image ? &item.image->sprite() : nullptr);
    out.key("interactable");
    if (item.button)
        out.boolean(item.button->interactable());
    else
        out.null();
    out.key("path");
    out.raw(item.path);
    if (hasRole) {
        out.key("role");
        out.string(item.role->role());
    }
    out.key("slider");
    if (item.slider) {
        out.beginObject();
        out.key("max");
        out.rounded4(item.slider->maxValue());
        out.key("value");
        out.rounded4(item.slider->value());
        out.endObject();
    } else {
        out.null();
    }
    out.key("text");
    if (item.label)
        out.string(item.label->text());
    else
        out.null();
    if (item.label && item.label->typing()) {
        out.key("typing");
        out.boolean(true);
    }
    out.endObject();
    item.entry.assign(out.view());
}

// The visible items: an object is active in the hierarchy only when everything above it
// is. `all`: every item is looked at (the items were found anew, a whole snapshot, or the
// scenes' changes did not reach back), else only those the scenes list as changed. The
// list is sent only when it changed.
void ViewSnapshot::writeUi(bool all) {
    bool moved = all || !uiHeld_;
    // Whether an object came into the list or left it; else the entries whose text changed.
    bool listChanged = moved;
    uiChanged_.clear();
    if (all) {
        for (UiItem& item : uiItems_)
            item.listed = false;
        uiGates_.forEachUnderActiveGate([&](size_t i) {
            const rt::SceneObject& o = *uiItems_[i].object;
            if (!o.activeInHierarchy() || o.destroyed())
                uiGates_.hidden(i, o);
            refreshUiItem(i);
        });
    } else {
        for (uint32_t i : uiVisit_) {
            UiItem& item = uiItems_[i];
            const bool wasListed = item.listed;
            uiEntryBefore_.assign(item.entry);
            moved = refreshUiItem(i) || moved;
            if (item.listed != wasListed)
                listChanged = true;
            else if (item.listed && item.entry != uiEntryBefore_)
                uiChanged_.push_back(i);
        }
    }
    uiFound_ = false;
    if (!moved)
        return;  // most frames
    std::sort(uiChanged_.begin(), uiChanged_.end());
    uiChanged_.erase(std::unique(uiChanged_.begin(), uiChanged_.end()), uiChanged_.end());
    JsonText& out = ui_;
    out.clear();
    out.beginArray();
    uiChangedAt_.clear();
    int64_t at = 0;
    auto next = uiChanged_.begin();
    for (uint32_t i = 0; i < uiItems_.size(); ++i) {
        if (!uiItems_[i].listed)
            continue;
        if (next != uiChanged_.end() && *next == i) {
            uiChangedAt_.push_back(at);
            ++next;
        }
        out.raw(uiItems_[i].entry);
        ++at;
    }
    out.endArray();
    if (uiHeld_ && out.view() == heldUi_)
        return;
    if (!listChanged && !uiChanged_.empty()) {
        // The same objects listed: only the entries that changed, at their places.
        out_.key("uiChanged");
        out_.beginArray();
        for (size_t k = 0; k < uiChanged_.size(); ++k) {
            out_.beginArray();
            out_.integer(uiChangedAt_[k]);
            out_.raw(uiItems_[uiChanged_[k]].entry);
            out_.endArray();
        }
        out_.endArray();
    } else {
        out_.key("ui");
        out_.raw(out.view());
    }
    heldUi_.assign(out.view());
    uiHeld_ = true;
}

// The camera: its fields that differ from what the reader holds (none while the player
// stands or a cutscene holds its shot), the whole camera to a reader that holds none, or
// null when none is shown.
void ViewSnapshot::writeCamera(bool whole) {
    const rt::Camera* c = shownCamera(cameras_);
    const CameraFrom from = c ? CameraFrom{c,           c->gameObject()->transformVersion(),
                                           c->farClip,  c->fieldOfView,
                                           c->nearClip, c->clearReach,
                                           c->lookPoint}
                              : CameraFrom{};
    if (!cameraKept_ || !(from == cameraFrom_)) {
        if (c)
            cameraFields(cameraField_, *c);
        cameraFrom_ = from;
        cameraKept_ = true;
    }
    if (!c) {
        if (whole || cameraHeld_ != CameraHeld::None) {
            out_.key("camera");
            out_.null();
        }
        cameraHeld_ = CameraHeld::None;
        cameraFields_.forget();
        return;
    }
    HeldFields<kCameraFields>::Texts now;
    for (size_t k = 0; k < kCameraFields; ++k)
        now[k] = cameraField_[k].view();
    const bool fields = !whole && cameraHeld_ == CameraHeld::Fields;
    if (fields && cameraFields_.same(now))
        return;
    out_.key("camera");
    out_.beginObject();
    for (size_t k = 0; k < kCameraFields; ++k) {
        if (fields)
            cameraFields_.writeChange(out_, k, kCameraKeys[k], now[k]);
        else if (!now[k].empty()) {
            out_.key(kCameraKeys[k]);
            out_.raw(now[k]);
        }
    }
    out_.endObject();
    cameraFields_.hold(now, heldScratch_);
    cameraHeld_ = CameraHeld::Fields;
}

// The lights shown, written again only when one of them came, went or changed (a level's
// sun stands as long as the level).
void ViewSnapshot::writeLights(bool whole) {
    lightsNow_.clear();
    shownLights_.clear();
    for (const rt::Light* l : lights_) {
        if (!shown(*l))
            continue;
        shownLights_.push_back(l);
        lightsNow_.push_back(
            {l, l->gameObject()->transformVersion(), l->intensity, l->color, l->castShadows});
    }
    if (!lightsKept_ || lightsNow_ != lightsFrom_) {
        scratch_.clear();
        lights(scratch_, shownLights_);
        lightsText_.assign(scratch_.view());
        lightsFrom_.swap(lightsNow_);
        lightsKept_ = true;
    }
    writeHeld("lights", lightsText_, held_.lights, whole);
}

// A part of the view that stays for long (the camera while the player stands, the lights,
// the scene's name and sky, the time scale, the GUI pass): sent in a snapshot of what
// changed only when it differs from what the reader holds.
void ViewSnapshot::writeHeld(const char* key, std::string_view text, std::string& held,
                             bool whole) {
    if (!whole && text == held)
        return;
    out_.key(key);
    out_.raw(text);
    held.assign(text);
}

const std::string& ViewSnapshot::text(rt::Engine& engine, std::string_view audio, Kind kind) {
    const rt::Scene* scene = engine.activeScene();
    findDrawn(engine);
    // Most frames only the shapes that changed are looked at; a change of the hierarchy, a
    // shape that came or went, or a whole view looks at all of them.
    changesKnown_ = readChanges(engine);
    partial_ = kind == Kind::Changes && !rebuilt_ && changesKnown_ && writeChangedMeshes(engine);
    if (!partial_) {
        // A shape the last snapshot listed is held by the reader, unless it starts again.
        snapshot_ += kind == Kind::Whole ? 2 : 1;
        if (kind == Kind::Whole) {
            heldOrder_.clear();
            uiHeld_ = false;
        }
        writeMeshes(engine);
    }
    JsonText& out = out_;
    out.clear();
    out.beginObject();
    if (!audio.empty()) {
        out.key("audio");
        out.raw(audio);
    }
    const bool whole = kind == Kind::Whole;
    writeCamera(whole);
    out.key("frame");
    out.integer(static_cast<int64_t>(engine.time().frameCount));
    out.key("full");
    out.boolean(whole);
    writeGone();
    scratch_.clear();
    gui(scratch_, engine);
    writeHeld("gui", scratch_.view(), held_.gui, whole);
    writeLights(whole);
    out.key("meshes");
    out.raw(list_.view());
    writeOrder();
    scratch_.clear();
    if (scene)
        scratch_.string(scene->name());
    else
        scratch_.null();
    writeHeld("scene", scratch_.view(), held_.scene, whole);
    scratch_.clear();
    if (scene && !scene->sky().empty())
        scratch_.string(scene->sky());
    else
        scratch_.null();
    writeHeld("sky", scratch_.view(), held_.sky, whole);
    out.key("stepFraction");
    out.rounded4(engine.fixedStepFraction());
    scratch_.clear();
    scratch_.rounded4(engine.time().timeScale);
    writeHeld("timeScale", scratch_.view(), held_.timeScale, whole);
    writeUi(kind == Kind::Whole || uiFound_ || !changesKnown_);
    out.endObject();
    return out.text();
}

nlohmann::json ViewSnapshot::take(rt::Engine& engine) {
    return nlohmann::json::parse(text(engine, {}, Kind::Whole));
}

}  // namespace game
