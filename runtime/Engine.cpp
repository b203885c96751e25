#include "runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Reflection.h"
#include "runtime/Routine.h"
#include "runtime/replay/ReplayRecorder.h"

namespace rt {

Engine::Engine(EngineServices services)
    : services_(services),
      random_(services.seed),
      scheduler_(log_),
      loader_(log_),
      persistent_(std::make_unique<Scene>("(kept across loads)")) {
    if (!services_.store || !services_.channel || !services_.platform)
        throw std::invalid_argument(
            "Engine needs a progress store, a channel package and a platform");
    // A new engine is a new run of the game: process-wide values start from their defaults.
    TypeRegistry::global().resetStatics();
    persistent_->engine_ = this;
}

Engine::~Engine() {
    if (scene_)
        teardown(*scene_);
    scene_.reset();
    teardown(*persistent_);
}

// ---- the frame -------------------------------------------------------------------------

void Engine::frame(float realDeltaSeconds) {
    FrameProfile::Timer step(profile_);
    // 1. clocks
    float real = std::max(0.0f, realDeltaSeconds);
    if (recorder_)
        recorder_->frameStarting(*this, real);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.frameDelta = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.frameDelta;
    loader_.setClock(time_.unscaledTime);
    step.next(FrameStep::Clocks);

    // 2. scene activation
    activatePendingScene();
    step.next(FrameStep::SceneActivation);
    // 3. first frames
    runFirstFrames();
    step.next(FrameStep::FirstFrames);
    // 4. physics
    runPhysics();
    step.next(FrameStep::Physics);
    // 5. every-frame reactions
    forEachLiveComponent(kFrameReaction,
                         [this](Component& c) { guard(c, "frame", [&] { c.onFrame(); }); });
    step.next(FrameStep::FrameReactions);
    // 6. engine systems
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_))
        s->frame(*this, time_.frameDelta);
    step.next(FrameStep::Systems);
    // 7. routines, delayed calls, channel answers
    scheduler_.tick(time_.time, time_.frameCount);
    services_.channel->pump(*this, time_.unscaledTime);
    step.next(FrameStep::Scheduled);
    // 8. after-every-frame reactions
    forEachLiveComponent(kAfterFrameReaction, [this](Component& c) {
        guard(c, "after-frame", [&] { c.onAfterFrame(); });
    });
    step.next(FrameStep::AfterFrame);
    // 9. user interface
    runGui();
    step.next(FrameStep::Gui);
    // 10. destruction
    destroyPending();
    step.next(FrameStep::Destruction);
    step.done();
}

void Engine::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        frame(dt);
}

void Engine::runFor(double seconds, float dt) {
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end)
        frame(dt);
}

template <typename Fn>
void Engine::forEachLiveComponent(ComponentReaction reaction, Fn fn) {
    for (Scene* scene : {scene_.get(), persistent_.get()}) {
        if (!scene)
            continue;
        // Only components that have had their first frame can react, and only those whose
        // type has the reaction; the lists are rebuilt between passes, so components
        // attached during a pass wait for the next one.
        const std::vector<Component*>& order = scene->startedReacting(reaction);
        const size_t n = order.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = order[i];
            if (c->live_ && !c->destroyed_)
                fn(*c);
        }
    }
}

void Engine::runFirstFrames() {
    if (!firstFramesDue_)
        return;
    firstFramesDue_ = false;
    // Components shown by a first-frame reaction get theirs in the same pass.
    for (int pass = 0; pass < 16; ++pass) {
        bool any = false;
        for (Scene* scene : {scene_.get(), persistent_.get()}) {
            if (!scene)
                continue;
            // A copy: reactions may change the hierarchy, and lookups rebuild the order.
            const std::vector<Component*> order = scene->componentsInOrder();
            for (Component* c : order) {
                if (c->started_ || !c->live_ || c->destroyed_ || c->object_->destroyPending())
                    continue;
                c->started_ = true;
                c->object_->scene_->markStartedDirty();
                any = true;
                guard(*c, "first-frame", [&] { c->onFirstFrame(); });
            }
        }
        if (!any)
            break;
    }
}

void Engine::runPhysics() {
    time_.physicsAccumulator += time_.frameDelta;
    const double h = time_.fixedDeltaTime;
    int steps = 0;
    while (time_.physicsAccumulator + 1e-9 >= h && steps < time_.maxFixedStepsPerFrame) {
        time_.inPhysicsStep = true;
        poses_.beforeStep(*this);
        forEachLiveComponent(kPhysicsStepReaction, [this](Component& c) {
            guard(c, "physics-step", [&] { c.onPhysicsStep(); });
        });
        for (EngineSystem* s : std::vector<EngineSystem*>(systems_))
            s->physicsStep(*this, time_.fixedDeltaTime);
        poses_.afterStep(*this);
        time_.inPhysicsStep = false;
        time_.physicsAccumulator -= h;
        ++steps;
    }
    if (steps == time_.maxFixedStepsPerFrame)
        time_.physicsAccumulator = std::min(time_.physicsAccumulator, h);
}

float Engine::fixedStepFraction() const {
    const double h = time_.fixedDeltaTime;
    return h > 0 ? float(std::clamp(time_.physicsAccumulator / h, 0.0, 1.0)) : 0.0f;
}

void Engine::runGui() {
    gui_.beginPass();
    forEachLiveComponent(kGuiReaction,
                         [this](Component& c) { guard(c, "gui", [&] { c.onGui(); }); });
}

void Engine::reactionFailed(Component& c, const char* reaction, const std::exception& e) {
    // A script that fails (mostly scene content that does not fit it) is reported with
    // what and where; the game goes on.
    log_.error(std::string(reaction) + " reaction of " + c.describe() + " failed: " + e.what());
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::open(std::unique_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Engine::activatePendingScene() {
    if (std::unique_ptr<Scene> next = loader_.takeSceneToActivate(time_.unscaledTime)) {
        if (recorder_)
            recorder_->sceneActivating(*this, *next);
        replaceScene(std::move(next));
    }
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        teardown(*scene_);
        loader_.release(std::move(scene_));
    }
    scene_ = std::move(next);
    if (!scene_)
        return;
    scene_->engine_ = this;
    createAll(*scene_);
    services_.channel->sceneLoaded(*this);
}

void Engine::teardown(Scene& scene) {
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_))
        s->sceneEnding(*this, scene);
    std::erase_if(destroyQueue_, [&](SceneObject* o) { return &o->scene() == &scene; });
    // Roots go one after the other, as a runtime unloading a scene does: a script disabled
    // late in the teardown may find objects of earlier roots already destroyed.
    const std::vector<SceneObject*> roots = scene.roots();
    for (SceneObject* r : roots)
        destroyNow(*r);
    scene.engine_ = nullptr;
}

void Engine::createAll(Scene& scene) {
    std::vector<SceneObject*> all;
    all.reserve(scene.objectCount());
    scene.forEachObject([&](SceneObject& o) { all.push_back(&o); });
    // Every creation (and enable) of the scene runs here, before any first frame.
    for (SceneObject* o : all) {
        if (!o->activeInHierarchy() || o->destroyed())
            continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            create(c);
            enable(c);
        }
    }
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    if (&root->scene() == persistent_.get())
        return;
    Scene& from = root->scene();
    persistent_->adopt(from.extract(root), root);
}

// ---- lifecycle -------------------------------------------------------------------------

void Engine::create(Component& c) {
    if (c.created_ || c.destroyed_)
        return;
    c.created_ = true;
    guard(c, "creation", [&] { c.onCreate(); });
}

void Engine::enable(Component& c) {
    if (c.live_ || !c.created_ || c.destroyed_ || !c.enabled_ || !c.object_->activeInHierarchy())
        return;
    c.live_ = true;
    if (!c.started_)
        firstFramesDue_ = true;
    guard(c, "enable", [&] { c.onEnable(); });
}

void Engine::disable(Component& c) {
    if (!c.live_)
        return;
    c.live_ = false;
    guard(c, "disable", [&] { c.onDisable(); });
}

void Engine::objectActivated(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy())
            return;  // a reaction hid it again
        Component& c = *o.components_[i];
        create(c);
        enable(c);
    }
}

void Engine::objectDeactivated(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i)
        disable(*o.components_[i]);
}

void Engine::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.object_->activeInHierarchy())
            create(c);
        enable(c);
    } else {
        disable(c);
    }
}

void Engine::componentAttached(Component& c) {
    if (!c.object_->activeInHierarchy())
        return;
    create(c);
    enable(c);
}

void Engine::destroyLater(SceneObject& o) {
    destroyQueue_.push_back(&o);
}

void Engine::destroyPending() {
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        for (SceneObject* o : batch)
            destroyNow(*o);
    }
}

void Engine::destroyComponent(Component& c) {
    if (c.destroyed_)
        return;
    disable(c);
    if (c.created_)
        guard(c, "destroy", [&] { c.onDestroy(); });
    scheduler_.forget(&c);
    c.destroyed_ = true;
    c.life_.reset();
}

void Engine::destroyNow(SceneObject& o) {
    if (o.destroyed_)
        return;
    // Disable reactions down the hierarchy first, then destruction.
    // Depth first, parents before children, in child order (a scene's teardown goes
    // through every object of it here).
    std::vector<SceneObject*> subtree{&o};
    std::vector<SceneObject*> open{&o};
    while (!open.empty()) {
        SceneObject* x = open.back();
        open.pop_back();
        if (x != &o)
            subtree.push_back(x);
        open.insert(open.end(), x->children_.rbegin(), x->children_.rend());
    }
    for (SceneObject* x : subtree)
        for (auto& c : x->components_)
            disable(*c);
    for (SceneObject* x : subtree)
        for (auto& c : x->components_)
            destroyComponent(*c);
    for (SceneObject* x : subtree) {
        x->destroyed_ = true;
        x->activeInHierarchy_ = false;
    }
    o.transformChanged();  // destroyed objects no longer keep their world values
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.scene_->markOrderDirty();
    } else {
        o.scene_->removeRoot(&o);
    }
}

void Engine::sendTriggerEnter(SceneObject& volume, SceneObject& other) {
    if (volume.destroyed() || other.destroyed() || !volume.activeInHierarchy())
        return;
    for (size_t i = 0; i < volume.components_.size(); ++i) {
        Component& c = *volume.components_[i];
        if (c.live_ && !c.destroyed_)
            guard(c, "trigger-enter", [&] { c.onTriggerEnter(other); });
    }
}

void Engine::startRoutine(Component& owner, std::string name, Routine routine) {
    if (owner.destroyed_)
        return;
    scheduler_.start(&owner, std::move(name), std::move(routine), time_.time, time_.frameCount);
}

// ---- services --------------------------------------------------------------------------

void Engine::openUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (starts("http://") || starts("https://")) {
        services_.platform->openUrl(url);
    } else {
        log_.error("refused to open \"" + url + "\": only http and https links are opened");
    }
}

void Engine::quit() {
    quitRequested_ = true;
    services_.platform->quit();
}

void Engine::addSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
    systemLookups_.clear();
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    systemLookups_.clear();
}

// ---- lookups ---------------------------------------------------------------------------

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    if (scene_)
        scene_->forEachObject(fn);
    persistent_->forEachObject(fn);
}

SceneObject* Engine::find(std::string_view name) const {
    for (Scene* scene : {scene_.get(), persistent_.get()})
        if (scene)
            if (SceneObject* o = scene->firstActiveNamed(name))
                return o;
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (Scene* scene : {scene_.get(), persistent_.get()})
        if (scene)
            if (SceneObject* o = scene->firstActiveTagged(tag))
                return o;
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (Scene* scene : {scene_.get(), persistent_.get()})
        if (scene)
            scene->allActiveTagged(tag, out);
    return out;
}

bool Engine::isLookedFor(const Component& c, bool activeOnly) {
    const SceneObject& o = *c.gameObject();
    return !c.destroyed() && !o.destroyed() && (!activeOnly || o.activeInHierarchy());
}

std::vector<Component*> Engine::componentsNamed(std::string_view typeName, bool activeOnly) const {
    std::vector<Component*> out;
    for (Scene* scene : {scene_.get(), persistent_.get()})
        if (scene)
            for (Component* c : scene->componentsNamed(typeName))
                if (isLookedFor(*c, activeOnly))
                    out.push_back(c);
    return out;
}

}  // namespace rt
