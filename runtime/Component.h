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
#include <memory>
#include <string>

namespace rt {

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
    // after the scene is gone hold it and check it first.
    std::weak_ptr<void> lifetime() const { return life_; }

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
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace rt
