#pragma once
// A component attached to a SceneObject: built-in parts of the engine (labels, buttons,
// sound sources, colliders...) and the game's scripts alike.
//
// Lifecycle, as the engine drives it:
//   onCreate      once, when the object is first active in the hierarchy (also when the
//                 component itself is disabled); for a loaded scene every creation of the
//                 scene runs before any first frame
//   onEnable      each time it becomes enabled while its object is active in the hierarchy
//   onFirstFrame  once, before its first onFrame
//   onPhysicsStep every fixed physics step; onFrame every frame; onAfterFrame after it
//   onGui         the user-interface drawing pass
//   onDisable     each time it stops being enabled-and-active
//   onDestroy     when it is destroyed (object destroyed or scene replaced)
//   onTriggerEnter a collider entered the trigger volume of its object
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace rt {

// The reactions the engine calls on every live component in its per-frame passes. A type
// that does not override one has nothing to do there, and the pass leaves it out.
enum ComponentReaction : uint32_t {
    kPhysicsStepReaction = 1,
    kFrameReaction = 2,
    kAfterFrameReaction = 4,
    kGuiReaction = 8,
    kAllPassReactions = 15,
};

class Engine;
class SceneObject;
struct TypeInfo;

class Component {
  public:
    virtual ~Component() = default;
    virtual const char* typeName() const = 0;

    SceneObject* gameObject() const { return object_; }
    const TypeInfo& typeInfo() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool created() const { return created_; }
    bool started() const { return started_; }

    // "Type on /Path/To/Object", for log lines and errors.
    std::string describe() const;

    // A token that expires when this component is destroyed: callbacks that may arrive
    // after the scene is gone hold it and check it first. Made when first asked for: most
    // components of a scene (the scenery) are never asked, and a load makes thousands.
    std::weak_ptr<void> lifetime() const {
        if (!life_ && !destroyed_)
            life_ = std::make_shared<int>(0);
        return life_;
    }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}

    // Which of the per-frame pass reactions the type overrides (ComponentReaction bits).
    // RT_TYPE answers for each type; a type without it is called in every pass.
    virtual uint32_t passReactions() const { return kAllPassReactions; }

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable has run and onDisable has not
    bool destroyed_ = false;
    mutable std::shared_ptr<int> life_;
};

// The pass reactions T overrides, found at compile time: a reaction T only inherits from
// Component is named as a member of Component.
template <typename T>
constexpr uint32_t passReactionsOf() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<decltype(&T::onPhysicsStep), Inherited> ? 0u : kPhysicsStepReaction) |
           (std::is_same_v<decltype(&T::onFrame), Inherited> ? 0u : kFrameReaction) |
           (std::is_same_v<decltype(&T::onAfterFrame), Inherited> ? 0u : kAfterFrameReaction) |
           (std::is_same_v<decltype(&T::onGui), Inherited> ? 0u : kGuiReaction);
}

}  // namespace rt
