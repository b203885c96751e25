#include "runtime/Scene.h"

#include <algorithm>

namespace rt {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = o.activeSelf_ && parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
        o.activeInHierarchy_ = o.activeSelf_;
    }
    markOrderDirty();
    return o;
}

void Scene::addRoot(SceneObject* o) {
    roots_.push_back(o);
    markOrderDirty();
}

void Scene::removeRoot(SceneObject* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
    markOrderDirty();
}

SceneObject* Scene::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    SceneObject* current = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        if (!current) {
            for (SceneObject* r : roots_)
                if (r->name() == part) {
                    next = r;
                    break;
                }
        } else {
            next = current->findChild(part);
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

namespace {
void visit(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* c = o.child(i))
            visit(*c, fn);
}
}  // namespace

void Scene::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        visit(*roots_[i], fn);
}

const std::vector<Component*>& Scene::componentsInOrder() {
    if (orderDirty_) {
        order_.clear();
        forEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                order_.push_back(c.get());
        });
        orderDirty_ = false;
    }
    return order_;
}

std::vector<std::unique_ptr<SceneObject>> Scene::extract(SceneObject* root) {
    std::vector<SceneObject*> subtree;
    visit(*root, [&](SceneObject& o) { subtree.push_back(&o); });
    std::vector<std::unique_ptr<SceneObject>> out;
    for (auto& p : objects_)
        if (std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end())
            out.push_back(std::move(p));
    std::erase_if(objects_, [](const auto& p) { return !p; });
    removeRoot(root);
    return out;
}

void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> objects, SceneObject* root) {
    for (auto& p : objects) {
        p->scene_ = this;
        objects_.push_back(std::move(p));
    }
    addRoot(root);
}

}  // namespace rt
