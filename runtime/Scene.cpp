#include "runtime/Scene.h"

#include <algorithm>
#include <atomic>

#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/SceneLoader.h"

namespace rt {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

void Scene::takeMoved(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(moved_);
    for (SceneObject* o : out)
        o->poseListed_ = false;
}

uint64_t Scene::nextHierarchyVersion() {
    // Scenes are also built on a loading thread.
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool Scene::releaseObjects(BuildSlice& slice) {
    // An object's destructor touches no other object, so the order does not matter.
    while (!objects_.empty()) {
        objects_.pop_back();
        if (!slice.more())
            break;
    }
    if (!objects_.empty())
        return false;
    roots_.clear();
    rootHoles_ = 0;
    waiting_.clear();
    order_.clear();
    objectOrder_.clear();
    started_.clear();
    byName_.clear();
    byTag_.clear();
    byTest_.clear();
    byTypeName_.clear();
    return true;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = o.activeSelf_ && parent->activeInHierarchy_;
    } else {
        o.rootSlot_ = roots_.size();
        roots_.push_back(&o);
        o.activeInHierarchy_ = o.activeSelf_;
    }
    indexAdd(byName_, o.name_, &o);
    indexAdd(byTag_, o.tag_, &o);
    markOrderDirty();
    return o;
}

void Scene::indexAdd(Index& index, const std::string& key, SceneObject* o) {
    index[key].push_back(o);
}

void Scene::indexRemove(Index& index, const std::string& key, SceneObject* o) {
    auto it = index.find(key);
    if (it == index.end())
        return;
    std::erase(it->second, o);
    if (it->second.empty())
        index.erase(it);
}

void Scene::renamed(SceneObject* o, const std::string& from) {
    paths_.clear();
    pathTexts_.clear();
    indexRemove(byName_, from, o);
    indexAdd(byName_, o->name_, o);
    hierarchyVersion_ = nextHierarchyVersion();  // paths changed
}

void Scene::retagged(SceneObject* o, const std::string& from) {
    indexRemove(byTag_, from, o);
    indexAdd(byTag_, o->tag_, o);
}

SceneObject* Scene::firstActive(const Index& index, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end())
        return nullptr;
    SceneObject* best = nullptr;
    for (SceneObject* o : it->second) {
        if (!o->activeInHierarchy() || o->destroyed())
            continue;
        if (!best) {
            best = o;
            continue;
        }
        ensureOrder();
        if (o->order_ < best->order_)
            best = o;
    }
    return best;
}

SceneObject* Scene::firstActiveNamed(std::string_view name) {
    return firstActive(byName_, name);
}

SceneObject* Scene::firstActiveTagged(std::string_view tag) {
    return firstActive(byTag_, tag);
}

void Scene::allActiveTagged(std::string_view tag, std::vector<SceneObject*>& out) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end())
        return;
    const size_t from = out.size();
    for (SceneObject* o : it->second)
        if (o->activeInHierarchy() && !o->destroyed())
            out.push_back(o);
    if (out.size() - from > 1) {
        ensureOrder();
        std::sort(out.begin() + static_cast<long>(from), out.end(),
                  [](const SceneObject* a, const SceneObject* b) { return a->order_ < b->order_; });
    }
}

const std::vector<Component*>& Scene::componentsPassing(ComponentTest test) {
    ensureOrder();
    auto [it, added] = byTest_.try_emplace(test);
    if (added)
        for (Component* c : order_)
            if (test(c))
                it->second.push_back(c);
    return it->second;
}

const std::vector<Component*>& Scene::componentsNamed(std::string_view typeName) {
    ensureOrder();
    auto it = byTypeName_.find(typeName);
    if (it == byTypeName_.end()) {
        it = byTypeName_.emplace(std::string(typeName), std::vector<Component*>()).first;
        for (Component* c : order_)
            if (typeName == c->typeName())
                it->second.push_back(c);
    }
    return it->second;
}

void Scene::addRoot(SceneObject* o) {
    o->rootSlot_ = roots_.size();
    roots_.push_back(o);
    markOrderDirty();
}

void Scene::removeRoot(SceneObject* o) {
    if (o->rootSlot_ < roots_.size() && roots_[o->rootSlot_] == o) {
        roots_[o->rootSlot_] = nullptr;
        ++rootHoles_;
    }
    markOrderDirty();
}

void Scene::compactRoots() const {
    std::erase(roots_, nullptr);
    for (size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->rootSlot_ = i;
    rootHoles_ = 0;
}

void Scene::setWaiting(SceneObject& object, std::unique_ptr<WaitingContent> content) {
    object.waiting_ = true;
    waiting_[&object] = std::move(content);
}

void Scene::buildWaiting(SceneObject& object) {
    if (!object.waiting_)
        return;
    object.waiting_ = false;
    auto it = waiting_.find(&object);
    if (it == waiting_.end())
        return;
    // Taken out first: building may look paths up, which must not build it again.
    std::unique_ptr<WaitingContent> content = std::move(it->second);
    waiting_.erase(it);
    std::string problems = content->build(object);
    if (problems.empty())
        return;
    if (engine_) {
        engine_->log().error("the content of " + object.path() +
                             " could not be built whole: " + problems);
    } else {
        if (!waitingProblems_.empty())
            waitingProblems_ += "\n";
        waitingProblems_ += problems;
    }
}

void Scene::buildAllWaiting() {
    // In hierarchy order, so that a whole build and one done piece by piece make the same.
    while (!waiting_.empty()) {
        SceneObject* first = nullptr;
        forEachObject([&](SceneObject& o) {
            if (!first && o.waiting_)
                first = &o;
        });
        if (!first)
            break;
        buildWaiting(*first);
    }
    waiting_.clear();
}

SceneObject* Scene::findPath(std::string_view path) const {
    // Drivers and the page look the same paths up every frame: the answers are kept until
    // the hierarchy changes or an object is renamed.
    if (pathsSeen_ != hierarchyVersion_) {
        paths_.clear();
        pathTexts_.clear();
        pathsSeen_ = hierarchyVersion_;
    }
    if (auto it = paths_.find(path); it != paths_.end())
        return it->second;
    SceneObject* found = walkPath(path);
    if (pathsSeen_ != hierarchyVersion_) {  // the walk built content that waited
        paths_.clear();
        pathTexts_.clear();
        pathsSeen_ = hierarchyVersion_;
    }
    paths_.emplace(pathTexts_.emplace_back(path), found);
    return found;
}

SceneObject* Scene::walkPath(std::string_view path) const {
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
                if (r && r->name() == part) {
                    next = r;
                    break;
                }
        } else {
            next = current->findChild(part);
            // A path into content that waits builds it: the object is there in the data.
            if (!next && current->waiting_) {
                const_cast<Scene*>(this)->buildWaiting(*current);
                next = current->findChild(part);
            }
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
        if (SceneObject* r = roots_[i])
            visit(*r, fn);
}

void Scene::ensureOrder() {
    if (!orderDirty_)
        return;
    order_.clear();
    objectOrder_.clear();
    forEachObject([&](SceneObject& o) {
        o.order_ = static_cast<uint32_t>(objectOrder_.size());
        objectOrder_.push_back(&o);
        for (const auto& c : o.components())
            order_.push_back(c.get());
    });
    byTest_.clear();
    byTypeName_.clear();
    startedDirty_ = true;
    orderDirty_ = false;
}

const std::vector<Component*>& Scene::componentsInOrder() {
    ensureOrder();
    return order_;
}

const std::vector<SceneObject*>& Scene::objectsInOrder() {
    ensureOrder();
    return objectOrder_;
}

const std::vector<Component*>& Scene::startedInOrder() {
    ensureOrder();
    if (startedDirty_) {
        started_.clear();
        for (auto& list : startedReacting_)
            list.clear();
        for (Component* c : order_) {
            if (!c->started_ || c->destroyed_)
                continue;
            started_.push_back(c);
            const uint32_t reactions = c->passReactions();
            for (uint32_t k = 0; k < 4; ++k)
                if (reactions & (1u << k))
                    startedReacting_[k].push_back(c);
        }
        startedDirty_ = false;
    }
    return started_;
}

const std::vector<Component*>& Scene::startedReacting(ComponentReaction reaction) {
    startedInOrder();
    uint32_t k = 0;
    while (k < 3 && !(reaction & (1u << k)))
        ++k;
    return startedReacting_[k];
}

std::vector<std::unique_ptr<SceneObject>> Scene::extract(SceneObject* root) {
    // What waits under it is built first: the data it would be built from stays here.
    for (bool built = true; built;) {
        built = false;
        visit(*root, [&](SceneObject& o) {
            if (!built && o.waiting_) {
                buildWaiting(o);
                built = true;
            }
        });
    }
    std::vector<SceneObject*> subtree;
    visit(*root, [&](SceneObject& o) { subtree.push_back(&o); });
    std::vector<std::unique_ptr<SceneObject>> out;
    for (auto& p : objects_)
        if (std::find(subtree.begin(), subtree.end(), p.get()) != subtree.end())
            out.push_back(std::move(p));
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (SceneObject* o : subtree) {
        indexRemove(byName_, o->name_, o);
        indexRemove(byTag_, o->tag_, o);
    }
    removeRoot(root);
    return out;
}

void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> objects, SceneObject* root) {
    for (auto& p : objects) {
        p->scene_ = this;
        p->changeStamp_ = 0;     // it was listed in the other scene's changes
        p->poseListed_ = false;  // and perhaps in its moved objects
        indexAdd(byName_, p->name_, p.get());
        indexAdd(byTag_, p->tag_, p.get());
        objects_.push_back(std::move(p));
    }
    addRoot(root);
}

}  // namespace rt
