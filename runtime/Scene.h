#pragma once
// A scene: the objects of one loaded scene file (or of a scene built in code), in
// hierarchy order. The engine runs at most one scene at a time, plus the objects kept
// across loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/SceneObject.h"

namespace rt {

class Engine;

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
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // "/Root/Child" (the leading slash is optional); null when nothing is there.
    SceneObject* findPath(std::string_view path) const;
    // Depth first, parents before children, in child order; inactive objects included.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    size_t objectCount() const { return objects_.size(); }

    // The sky material of the scene, by name (empty: none).
    const std::string& sky() const { return sky_; }
    void setSky(std::string s) { sky_ = std::move(s); }

    bool running() const { return engine_ != nullptr; }
    Engine* engine() const { return engine_; }

    // Every component of the scene in hierarchy order (rebuilt after the hierarchy changed).
    const std::vector<Component*>& componentsInOrder();
    void markOrderDirty() { orderDirty_ = true; }

  private:
    friend class Engine;
    friend class SceneObject;

    void addRoot(SceneObject* o);
    void removeRoot(SceneObject* o);
    std::vector<std::unique_ptr<SceneObject>> extract(SceneObject* root);
    void adopt(std::vector<std::unique_ptr<SceneObject>> objects, SceneObject* root);

    std::string name_;
    int buildIndex_;
    std::string sky_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> order_;
    bool orderDirty_ = true;
};

}  // namespace rt
