#include "runtime/SceneObject.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/Engine.h"
#include "runtime/MatrixProduct.h"
#include "runtime/Scene.h"

namespace rt {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string n) {
    if (n == name_)
        return;
    std::string from = std::exchange(name_, std::move(n));
    scene_->renamed(this, from);
}

void SceneObject::setTag(std::string t) {
    if (t == tag_)
        return;
    std::string from = std::exchange(tag_, std::move(t));
    scene_->retagged(this, from);
}

Engine* SceneObject::engine() const {
    return scene_->engine();
}

void SceneObject::setActive(bool active) {
    if (destroyed_ || activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshHierarchyState(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyed_;
    if (now == activeInHierarchy_)
        return;
    // Content that waited is built while the object is still inactive, so that its new
    // objects are shown below with the rest, creation and enable reactions in order.
    if (now && waiting_)
        scene_->buildWaiting(*this);
    activeInHierarchy_ = now;
    noteChange();
    if (Engine* e = engine()) {
        if (now)
            e->objectActivated(*this);
        else
            e->objectDeactivated(*this);
    }
    // A reaction above may have changed this object again; children follow what is now.
    const std::vector<SceneObject*> kids = children_;
    for (SceneObject* c : kids)
        if (c->parent_ == this)
            c->refreshHierarchyState(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || destroyed_)
        return;
    if (parent && &parent->scene() != scene_)
        throw std::logic_error("cannot parent " + path() + " to an object of another scene");
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::logic_error("cannot parent " + path() + " to its own descendant");
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        scene_->removeRoot(this);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->addRoot(this);
    transformChanged();
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    scene_->markOrderDirty();
    refreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

std::string SceneObject::path() const {
    std::string p = parent_ ? parent_->path() : std::string();
    return p + "/" + name_;
}

void SceneObject::transformChanged() {
    inverseValid_ = false;
    rotationInverseValid_ = false;
    if (!worldValid_)
        return;  // already marked, and so is everything below it
    worldValid_ = false;
    ++transformVersion_;
    noteChange();
    if (poseWatched_ && !poseListed_) {
        poseListed_ = true;
        scene_->moved_.push_back(this);
    }
    for (SceneObject* c : children_)
        c->transformChanged();
}

void SceneObject::noteChange() {
    scene_->changes_.note(this, changeStamp_);
}

// The same arithmetic as computing each value up the parent chain, done once per change.
// The matrix products are glm's, four numbers at a time (runtime/MatrixProduct.h).
void SceneObject::updateWorld() const {
    const glm::mat4 local = multiply(
        multiply(glm::translate(glm::mat4(1.0f), localPosition_), glm::mat4_cast(localRotation_)),
        glm::scale(glm::mat4(1.0f), localScale_));
    if (parent_) {
        world_ = multiply(parent_->localToWorld(), local);
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = glm::normalize(identityRotation() * localRotation_);
        worldScale_ = localScale_;
    }
    // A destroyed object has left its parent's children, so no move of an ancestor would
    // reach it: its values are worked out afresh on each read.
    worldValid_ = !destroyed_;
}

const glm::mat4& SceneObject::localToWorld() const {
    if (!worldValid_)
        updateWorld();
    return world_;
}

const glm::mat4& SceneObject::worldToLocal() const {
    if (!worldValid_ || !inverseValid_) {
        worldInverse_ = glm::inverse(localToWorld());
        inverseValid_ = true;
    }
    return worldInverse_;
}

Vec3 SceneObject::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f))
                   : localPosition_;
}

namespace {
// Bit for bit (a negative zero is another value): setting the very same local value changes
// nothing that was worked out from it, so the caches below it stay.
template <typename T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void SceneObject::setPosition(const Vec3& world) {
    const Vec3 local = parent_ ? Vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)) : world;
    if (sameBits(local, localPosition_))
        return;
    localPosition_ = local;
    transformChanged();
}

Quat SceneObject::parentRotation() const {
    return parent_ ? parent_->rotation() : identityRotation();
}

Quat SceneObject::rotation() const {
    if (!worldValid_)
        updateWorld();
    return worldRotation_;
}

const Quat& SceneObject::inverseRotation() const {
    if (!worldValid_ || !rotationInverseValid_) {
        rotationInverse_ = glm::inverse(rotation());
        rotationInverseValid_ = true;
    }
    return rotationInverse_;
}

void SceneObject::setRotation(const Quat& world) {
    static const Quat kRootInverse = glm::inverse(identityRotation());
    const Quat& toLocal = parent_ ? parent_->inverseRotation() : kRootInverse;
    const Quat local = glm::normalize(toLocal * world);
    if (sameBits(local, localRotation_))
        return;
    localRotation_ = local;
    transformChanged();
}

Vec3 SceneObject::eulerAngles() const {
    return rotationToEuler(rotation());
}
void SceneObject::setEulerAngles(const Vec3& d) {
    setRotation(eulerToRotation(d));
}
Vec3 SceneObject::localEulerAngles() const {
    return rotationToEuler(localRotation_);
}
void SceneObject::setLocalEulerAngles(const Vec3& d) {
    localRotation_ = eulerToRotation(d);
    transformChanged();
}

Vec3 SceneObject::lossyScale() const {
    if (!worldValid_)
        updateWorld();
    return worldScale_;
}

Vec3 SceneObject::forward() const {
    return rotation() * kForward;
}
Vec3 SceneObject::up() const {
    return rotation() * kUp;
}
Vec3 SceneObject::right() const {
    return rotation() * kRight;
}

void SceneObject::rotateLocal(const Vec3& eulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * eulerToRotation(eulerDegrees));
    transformChanged();
}

void SceneObject::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void SceneObject::lookAt(const Vec3& worldPoint) {
    Vec3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f)
        return;
    setRotation(lookRotation(dir, kUp));
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed() && typeName == c->typeName())
            return c.get();
    return nullptr;
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->markOrderDirty();
    if (Engine* e = engine())
        e->componentAttached(ref);
    return ref;
}

void SceneObject::destroy() {
    if (destroyed_ || destroyPending_)
        return;
    destroyPending_ = true;
    if (Engine* e = engine())
        e->destroyLater(*this);
}

}  // namespace rt
