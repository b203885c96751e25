#pragma once
// An object of a scene: name, tag, active flag, place in the hierarchy, transform and the
// components attached to it. Objects belong to their scene; a destroyed object leaves the
// hierarchy at the end of the frame but its memory lives until the scene is replaced, so
// a reference held by a script never dangles within the scene's lifetime.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace rt {

class Engine;
class Scene;
struct TypeInfo;

class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // Show or hide: enable and disable reactions run down the hierarchy.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Its children wait as data until it is shown or reached (Scene::setWaiting).
    bool contentWaits() const { return waiting_; }

    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    size_t childCount() const { return children_.size(); }
    // Child `i` in order; null when there is none.
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    // "/Root/Child/Grandchild"
    std::string path() const;

    // Transform. Local values are relative to the parent.
    // World values are cached; setting a local value marks this object and its descendants
    // for recomputation on the next read.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        transformChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        transformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        transformChanged();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    const glm::mat4& localToWorld() const;
    const glm::mat4& worldToLocal() const;
    // Rises each time the world transform changes (this object's or an ancestor's), so a
    // cache of something placed by it (a collider's shape) knows when to look again.
    uint32_t transformVersion() const { return transformVersion_; }
    // Lists the object in its scene's changes (Scene::changes()): its pose, its activity
    // in the hierarchy, a component's enabled flag or what it draws changed.
    void noteChange();
    // For a system that keeps something placed by this object (the physics world, its
    // colliders): from now on each change of the world transform lists the object once in
    // its scene's moved objects (Scene::takeMoved), until they are taken.
    void watchPose() { poseWatched_ = true; }
    Vec3 forward() const;
    Vec3 up() const;
    Vec3 right() const;

    // Turn about the object's own axes (degrees, engine Euler convention).
    void rotateLocal(const Vec3& eulerDegrees);
    // Turn about a world axis through `point` by `degrees` (positive: clockwise seen from
    // the axis' tip, see Math.h); position and rotation both change.
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Point the forward axis at a world point, world up kept up.
    void lookAt(const Vec3& worldPoint);

    // Components, in the order they were attached.
    template <typename T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = as<T>(c.get()))
                    return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = as<T>(c.get()))
                    out.push_back(t);
        return out;
    }
    Component* getComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    Engine* engine() const;

    // Destroy at the end of this frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool destroyPending() const { return destroyPending_; }

  private:
    // A dynamic_cast; a final type is only ever itself, so comparing the type does (scripts
    // look their parts up every frame).
    template <typename T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<std::remove_cv_t<T>>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class Scene;
    friend class Engine;

    Component& attach(std::unique_ptr<Component> c);
    void refreshHierarchyState(bool parentActive);
    Quat parentRotation() const;
    // The inverse of rotation(), kept with the world values: children set their world
    // rotation through it.
    const Quat& inverseRotation() const;
    void transformChanged();
    void updateWorld() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the scene runs
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool waiting_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    std::vector<std::unique_ptr<Component>> components_;

    // The world transform as last computed; valid while worldValid_. Invariant: an object
    // whose world is valid has a parent whose world is valid, so marking stops at an object
    // already marked.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable Quat rotationInverse_ = identityRotation();
    mutable bool rotationInverseValid_ = false;
    mutable Quat worldRotation_ = identityRotation();
    mutable Vec3 worldScale_{1.0f};
    mutable bool worldValid_ = false;
    mutable bool inverseValid_ = false;
    uint32_t transformVersion_ = 0;
    bool poseWatched_ = false;
    bool poseListed_ = false;   // in the scene's moved objects, not yet taken
    uint64_t changeStamp_ = 0;  // where the scene's changes last listed it
    size_t rootSlot_ = 0;       // place in the scene's list of roots while it is one
    uint32_t order_ = 0;        // place in the scene's hierarchy order, as of its last rebuild
};

}  // namespace rt
