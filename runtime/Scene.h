#pragma once
// A scene: the objects of one loaded scene file (or of a scene built in code), in
// hierarchy order. The engine runs at most one scene at a time, plus the objects kept
// across loads.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/ChangeLog.h"
#include "runtime/SceneObject.h"

namespace rt {

class BuildSlice;
class Engine;

// The content of an object kept as data until it is needed: a scene file can leave an
// inactive part's children unbuilt (the levels not played, say), so a load makes only what
// the player can reach. Built the first time the object is about to become active in the
// hierarchy, when a path is looked up into it, or when asked.
class WaitingContent {
  public:
    virtual ~WaitingContent() = default;
    // Builds the object's children (not yet active: they are shown as the hierarchy state
    // reaches them). Returns the problems found, one a line; empty when there were none.
    // What could be built stays built either way.
    virtual std::string build(SceneObject& object) = 0;
};

class Scene {
  public:
    explicit Scene(std::string name, int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setBuildIndex(int i) { buildIndex_ = i; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& roots() const {
        if (rootHoles_ > 0)
            compactRoots();
        return roots_;
    }
    // "/Root/Child" (the leading slash is optional); null when nothing is there.
    SceneObject* findPath(std::string_view path) const;
    // Depth first, parents before children, in child order; inactive objects included.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    size_t objectCount() const { return objects_.size(); }
    // Frees the objects of a scene that has ended until the slice is used up; true once
    // none is left. Nothing may look at the scene meanwhile.
    bool releaseObjects(BuildSlice& slice);

    // Content kept as data until `object` needs it (see WaitingContent).
    void setWaiting(SceneObject& object, std::unique_ptr<WaitingContent> content);
    size_t waitingCount() const { return waiting_.size(); }
    // Builds what waits under `object`, if anything. Problems are logged when the scene runs,
    // else kept for takeWaitingProblems().
    void buildWaiting(SceneObject& object);
    // Builds everything that waits, whatever it is under (checks of the whole content).
    void buildAllWaiting();
    // The problems of waiting content built while the scene was not running, one a line.
    std::string takeWaitingProblems() { return std::move(waitingProblems_); }

    // The sky material of the scene, by name (empty: none).
    const std::string& sky() const { return sky_; }
    void setSky(std::string s) { sky_ = std::move(s); }

    bool running() const { return engine_ != nullptr; }
    Engine* engine() const { return engine_; }

    // Every component of the scene in hierarchy order (rebuilt after the hierarchy changed).
    const std::vector<Component*>& componentsInOrder();
    // Every object, depth first in child order (rebuilt after the hierarchy changed).
    const std::vector<SceneObject*>& objectsInOrder();
    void markOrderDirty() {
        orderDirty_ = true;
        hierarchyVersion_ = nextHierarchyVersion();
    }
    // Rises with every change of the hierarchy (objects made, moved, renamed, destroyed,
    // components attached), for caches of what hangs where. The values are drawn from one counter
    // for every scene, so a later scene never repeats an earlier one's (even at its address).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // The objects whose world pose, activity, enabled components or drawn look changed,
    // for readers that look only at those (a change of the hierarchy is not listed: it
    // moves hierarchyVersion()).
    ChangeLog& changes() { return changes_; }
    // The objects watched for their pose (SceneObject::watchPose) whose world transform
    // changed since the last take, each once, into `out` (cleared first). One reader: what
    // it took is gone from the list.
    void takeMoved(std::vector<SceneObject*>& out);

    // The components that have had their first frame, in hierarchy order: the engine's
    // per-frame passes go over these only. Rebuilt only when the engine asks between passes.
    const std::vector<Component*>& startedInOrder();
    // The started components whose type has `reaction` (one ComponentReaction bit), in the
    // same order: what one pass goes over.
    const std::vector<Component*>& startedReacting(ComponentReaction reaction);
    void markStartedDirty() { startedDirty_ = true; }

    // Lookups through an index kept as objects are created, renamed, re-tagged and moved
    // between scenes; activity and destruction are checked when asked. The first match in
    // hierarchy order, or null.
    SceneObject* firstActiveNamed(std::string_view name);
    SceneObject* firstActiveTagged(std::string_view tag);
    void allActiveTagged(std::string_view tag, std::vector<SceneObject*>& out);
    // Components (destroyed ones included) that pass `test`, in hierarchy order; the list is
    // kept until the hierarchy changes. Callers filter for what they need and copy.
    using ComponentTest = bool (*)(const Component*);
    const std::vector<Component*>& componentsPassing(ComponentTest test);
    const std::vector<Component*>& componentsNamed(std::string_view typeName);

  private:
    friend class Engine;
    friend class SceneObject;

    void addRoot(SceneObject* o);
    // A removed root leaves a hole in the list, closed the next time the list is asked for:
    // a scene's teardown removes its roots one after the other, each at once.
    void removeRoot(SceneObject* o);
    void compactRoots() const;
    SceneObject* walkPath(std::string_view path) const;
    void ensureOrder();
    // Looked up by a string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using Index =
        std::unordered_map<std::string, std::vector<SceneObject*>, KeyHash, std::equal_to<>>;
    static void indexAdd(Index& index, const std::string& key, SceneObject* o);
    static void indexRemove(Index& index, const std::string& key, SceneObject* o);
    SceneObject* firstActive(const Index& index, std::string_view key);
    void renamed(SceneObject* o, const std::string& from);
    void retagged(SceneObject* o, const std::string& from);
    std::vector<std::unique_ptr<SceneObject>> extract(SceneObject* root);
    void adopt(std::vector<std::unique_ptr<SceneObject>> objects, SceneObject* root);

    std::string name_;
    int buildIndex_;
    std::string sky_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    mutable std::vector<SceneObject*> roots_;  // null: a hole left by a removed root
    mutable size_t rootHoles_ = 0;
    std::unordered_map<const SceneObject*, std::unique_ptr<WaitingContent>> waiting_;
    std::string waitingProblems_;
    std::vector<Component*> order_;
    std::vector<SceneObject*> objectOrder_;
    bool orderDirty_ = true;
    static uint64_t nextHierarchyVersion();
    uint64_t hierarchyVersion_ = nextHierarchyVersion();
    std::vector<Component*> started_;
    std::vector<Component*> startedReacting_[4];  // per ComponentReaction bit
    bool startedDirty_ = true;
    Index byName_;
    Index byTag_;
    ChangeLog changes_;
    std::vector<SceneObject*> moved_;
    std::map<ComponentTest, std::vector<Component*>> byTest_;
    std::map<std::string, std::vector<Component*>, std::less<>> byTypeName_;
    // findPath's answers (null ones too) as of hierarchy version pathsSeen_; the keys view
    // the texts kept in pathTexts_.
    mutable std::unordered_map<std::string_view, SceneObject*> paths_;
    mutable std::deque<std::string> pathTexts_;
    mutable uint64_t pathsSeen_ = 0;
};

}  // namespace rt
