#include "runtime/SceneLoader.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/Log.h"
#include "runtime/Scene.h"

namespace rt {

LoadHandle::~LoadHandle() {
    if (worker_.joinable())
        worker_.join();
}

SceneLoader::SceneLoader(Log& log) : log_(log) {}

SceneLoader::~SceneLoader() {
    stopPreparing_->store(true);
    waitForPreparation();
    for (auto& h : background_)
        if (h->worker_.joinable())
            h->worker_.join();
}

void SceneLoader::release(std::unique_ptr<Scene> scene) {
    if (scene && slice_.limited())
        released_.push_back(std::move(scene));
}

void SceneLoader::releaseSome(BuildSlice& slice) {
    while (!released_.empty()) {
        if (released_.front()->releaseObjects(slice))
            released_.pop_front();
        else
            return;
    }
}

void SceneLoader::prepareOnWorker() {
#if defined(RESCUE_NATIVE)
    if (preparer_.joinable())
        return;
    std::vector<ScenePreparer> steps;
    for (const BuildEntry& e : entries_)
        if (e.prepare)
            steps.push_back(e.prepare);
    preparer_ = std::thread([steps = std::move(steps), stop = stopPreparing_] {
        for (const ScenePreparer& step : steps) {
            try {
                while (!stop->load() && !step()) {
                }
            } catch (...) {
                // A scene that cannot be prepared fails (and says why) when it is loaded.
            }
        }
    });
#endif
}

void SceneLoader::setPrepareAhead(bool on) {
    if (on) {
        stopPreparing_->store(true);
        waitForPreparation();
    }
    prepareAhead_ = on;
}

bool SceneLoader::prepareStep() {
    if (!preparingOnRequest_) {
        setPrepareAhead(true);
        prepareAhead_ = false;
        preparingOnRequest_ = true;
    }
    prepareOneStep();
    return prepared_ < entries_.size();
}

void SceneLoader::waitForPreparation() {
    if (preparer_.joinable())
        preparer_.join();
}

void SceneLoader::setBuildList(std::vector<BuildEntry> entries) {
    waitForPreparation();  // its preparers are the old list's
    entries_ = std::move(entries);
    expectedPieces_.assign(entries_.size(), 0);
    prepared_ = 0;
}

int SceneLoader::indexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::string SceneLoader::nameOf(int index) const {
    return index >= 0 && index < count() ? entries_[static_cast<size_t>(index)].name
                                         : std::string();
}

void SceneLoader::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        log_.error("cannot load scene " + std::to_string(buildIndex) + ": the build list has " +
                   std::to_string(count()) + " scenes");
        return;
    }
    if (requested_)
        requested_(buildIndex);
    pendingIndex_ = buildIndex;
}

void SceneLoader::load(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        log_.error("cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return;
    }
    load(i);
}

std::shared_ptr<LoadHandle> SceneLoader::failedHandle(std::string name, std::string error) {
    log_.error(error);
    auto h = std::make_shared<LoadHandle>();
    h->sceneName_ = std::move(name);
    h->error_ = std::move(error);
    h->done_ = true;
    return h;
}

std::shared_ptr<LoadHandle> SceneLoader::loadInBackground(std::string_view name) {
    int i = indexOf(name);
    if (i < 0)
        return failedHandle(std::string(name), "cannot load scene \"" + std::string(name) +
                                                   "\": it is not in the build list");
    return loadInBackground(i);
}

std::shared_ptr<LoadHandle> SceneLoader::loadInBackground(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count())
        return failedHandle(std::to_string(buildIndex),
                            "cannot load scene " + std::to_string(buildIndex) +
                                ": the build list has " + std::to_string(count()) + " scenes");
    if (requested_)
        requested_(buildIndex);
    auto h = std::make_shared<LoadHandle>();
    h->sceneName_ = entries_[static_cast<size_t>(buildIndex)].name;
    h->buildIndex_ = buildIndex;
    h->startedAt_ = now_;
    if (slice_.limited()) {
        background_.push_back(h);  // built in slices by takeSliced
        return h;
    }
#if defined(RESCUE_NATIVE)
    LoadHandle* raw = h.get();
    SceneSource source = entries_[static_cast<size_t>(buildIndex)].source;
    raw->worker_ = std::thread([raw, source, buildIndex] {
        std::unique_ptr<Scene> scene;
        std::string error;
        try {
            scene = source();
            if (!scene)
                error = "the scene source built nothing";
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            // Anything escaping a thread ends the process; a bad source only fails its load.
            error = "the scene source failed with an unknown error";
        }
        std::lock_guard<std::mutex> lock(raw->mutex_);
        if (scene)
            scene->setBuildIndex(buildIndex);
        raw->scene_ = std::move(scene);
        if (!error.empty())
            raw->workerError_ = "cannot load scene \"" + raw->sceneName_ + "\": " + error;
        raw->workerFinished_ = true;
    });
#endif
    background_.push_back(h);
    return h;
}

std::unique_ptr<Scene> SceneLoader::build(int index, std::string& error) const {
    const BuildEntry& entry = entries_[static_cast<size_t>(index)];
    try {
        std::unique_ptr<Scene> s = entry.source();
        if (!s) {
            error = "cannot load scene \"" + entry.name + "\": the scene source built nothing";
            return nullptr;
        }
        s->setBuildIndex(index);
        return s;
    } catch (const std::exception& e) {
        error = "cannot load scene \"" + entry.name + "\": " + e.what();
        return nullptr;
    } catch (...) {
        error = "cannot load scene \"" + entry.name +
                "\": the scene source failed with an unknown error";
        return nullptr;
    }
}

namespace {

// A scene with no sliced build of its own, built whole in its first slice.
class WholeBuild : public SceneBuild {
  public:
    explicit WholeBuild(SceneSource source) : source_(std::move(source)) {}
    bool step(BuildSlice& slice) override {
        scene_ = source_();
        if (!scene_)
            throw std::runtime_error("the scene source built nothing");
        slice.more();
        done_ = 1;
        return true;
    }
    std::unique_ptr<Scene> take() override { return std::move(scene_); }
    int piecesDone() const override { return done_; }

  private:
    SceneSource source_;
    std::unique_ptr<Scene> scene_;
    int done_ = 0;
};

}  // namespace

std::unique_ptr<SceneBuild> SceneLoader::startSliced(int index) const {
    const BuildEntry& entry = entries_[static_cast<size_t>(index)];
    if (entry.sliced)
        return entry.sliced();
    return std::make_unique<WholeBuild>(entry.source);
}

bool SceneLoader::runSlice(SlicedLoad& load, BuildSlice& slice) {
    const std::string& name = entries_[static_cast<size_t>(load.index)].name;
    try {
        if (!load.build)
            load.build = startSliced(load.index);
        if (load.build->step(slice)) {
            load.finished = true;
            expectedPieces_[static_cast<size_t>(load.index)] = load.build->piecesDone();
        }
        return true;
    } catch (const std::exception& e) {
        load.error = "cannot load scene \"" + name + "\": " + e.what();
    } catch (...) {
        load.error =
            "cannot load scene \"" + name + "\": the scene source failed with an unknown error";
    }
    load.build.reset();  // nothing of a failed build is kept
    log_.error(load.error);
    return false;
}

std::unique_ptr<Scene> SceneLoader::takeSliced(double realNow) {
    // A request at once replaces the one under way (its partial build is dropped).
    if (pendingIndex_) {
        pending_ = std::make_unique<SlicedLoad>();
        pending_->index = *pendingIndex_;
        pendingIndex_.reset();
    }
    // A build whose last slice ran in an earlier frame activates now, before anything else
    // is built: this frame's work is the teardown and the new scene's reactions.
    if (pending_ && pending_->finished) {
        std::unique_ptr<Scene> s = pending_->build->take();
        s->setBuildIndex(pending_->index);
        pending_.reset();
        return s;
    }
    std::unique_ptr<Scene> ready;
    for (auto& h : background_) {
        if (h->built_ || !h->slicedFinished_ || realNow - h->startedAt_ + 1e-9 < backgroundTime_)
            continue;
        h->scene_ = h->sliced_->take();
        h->scene_->setBuildIndex(h->buildIndex_);
        h->sliced_.reset();
        h->built_ = true;
        h->progress_ = 0.9f;
    }
    for (auto& h : background_) {
        if (h->built_ && h->allowSceneActivation) {
            ready = std::move(h->scene_);
            h->progress_ = 1.0f;
            h->done_ = true;
            break;
        }
    }
    std::erase_if(background_, [](const auto& h) { return h->done_; });
    if (ready)
        return ready;

    // Freeing the scenes left behind comes first; then one build at a time takes the rest
    // of this frame's slice: the load at once first, then the background loads in the
    // order they were started.
    BuildSlice slice(slice_);
    releaseSome(slice);
    if (pending_) {
        if (!runSlice(*pending_, slice))
            pending_.reset();
        return nullptr;
    }
    for (auto& h : background_) {
        if (h->slicedFinished_)
            continue;
        SlicedLoad load;
        load.index = h->buildIndex_;
        load.build = std::move(h->sliced_);
        bool ok = runSlice(load, slice);
        h->sliced_ = std::move(load.build);
        h->slicedFinished_ = load.finished;
        if (!ok) {
            h->error_ = load.error;
            h->built_ = true;
            h->done_ = true;
        }
        updateProgress(*h, realNow);
        break;
    }
    for (auto& h : background_)
        if (!h->built_)
            updateProgress(*h, realNow);
    std::erase_if(background_, [](const auto& h) { return h->done_; });
    if (prepareAhead_ && std::all_of(background_.begin(), background_.end(),
                                     [](const auto& h) { return h->built_; }))
        prepareOneStep();
    return nullptr;
}

void SceneLoader::updateProgress(LoadHandle& h, double realNow) const {
    if (h.done_)
        return;
    // The share of the time asked for and of the build done, whichever is behind; a build
    // not made before counts as half done until it is.
    double time =
        backgroundTime_ > 0 ? std::min(1.0, (realNow - h.startedAt_) / backgroundTime_) : 1.0;
    int expected = expectedPieces_[static_cast<size_t>(h.buildIndex_)];
    double built = h.slicedFinished_ ? 1.0
                   : !h.sliced_      ? 0.0
                   : expected > 0    ? std::min(0.99, double(h.sliced_->piecesDone()) / expected)
                                     : 0.5;
    h.progress_ = static_cast<float>(0.9 * std::min(time, built));
}

void SceneLoader::prepareOneStep() {
    while (prepared_ < entries_.size() && !entries_[prepared_].prepare)
        ++prepared_;
    if (prepared_ >= entries_.size())
        return;
    bool done = true;
    try {
        done = entries_[prepared_].prepare();
    } catch (const std::exception&) {
        // A scene that cannot be prepared fails (and says why) when it is loaded.
    }
    if (done)
        ++prepared_;
}

std::unique_ptr<Scene> SceneLoader::takeSceneToActivate(double realNow) {
    now_ = realNow;
    if (slice_.limited())
        return takeSliced(realNow);
    if (prepareAhead_ && !pendingIndex_) {
        bool loadDue = false;
        for (const auto& h : background_)
            if (!h->built_ && realNow - h->startedAt_ + 1e-9 >= backgroundTime_)
                loadDue = true;
        if (!loadDue)
            prepareOneStep();
    }
    if (pendingIndex_) {
        int index = *pendingIndex_;
        pendingIndex_.reset();
        std::string error;
        std::unique_ptr<Scene> s = build(index, error);
        if (s)
            return s;
        log_.error(error);
    }
    std::unique_ptr<Scene> ready;
    for (auto& h : background_) {
        if (!h->built_) {
            double elapsed = realNow - h->startedAt_;
            if (elapsed + 1e-9 < backgroundTime_) {
                h->progress_ = static_cast<float>(0.9 * elapsed / backgroundTime_);
                continue;
            }
#if defined(RESCUE_NATIVE)
            if (h->worker_.joinable())
                h->worker_.join();
            h->error_ = h->workerError_;
#else
            std::string error;
            h->scene_ = build(h->buildIndex_, error);
            h->error_ = error;
#endif
            h->built_ = true;
            h->progress_ = 0.9f;
            if (h->failed()) {
                log_.error(h->error_);
                h->done_ = true;
                continue;
            }
        }
        if (!ready && h->built_ && !h->failed() && h->allowSceneActivation) {
            ready = std::move(h->scene_);
            h->progress_ = 1.0f;
            h->done_ = true;
        }
    }
    std::erase_if(background_, [](const auto& h) { return h->done_; });
    return ready;
}

}  // namespace rt
