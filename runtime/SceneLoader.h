#pragma once
// The build list and the loading of scenes. Every load replaces the whole running scene:
// a load "at once" takes effect at the start of the next frame; a background load builds
// the scene off the frame (on a worker thread natively, at completion where there are no
// threads) and activates it at the start of the first frame after it is done and its
// activation is allowed. Where a frame must stay short (the browser), loads can instead be
// built in slices, a little in each frame while the running scene plays on (setBuildSlice).
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rt {

class Scene;
class Log;

// Builds the objects of a scene (not yet running). Throws on bad scene data.
using SceneSource = std::function<std::unique_ptr<Scene>()>;

// Does one piece of the work `source` will do (reading and parsing one file, say) ahead of
// the load; true once nothing is left. Optional.
using ScenePreparer = std::function<bool()>;

// How much of a scene's build one frame may do: a number of pieces (an object, a field), a
// time, or both; 0 leaves that limit out. Tests count pieces, the browser counts time.
struct BuildBudget {
    int pieces = 0;
    double seconds = 0.0;
    bool limited() const { return pieces > 0 || seconds > 0.0; }
};

// One frame's share of a build, counted down as the builder works.
class BuildSlice {
  public:
    explicit BuildSlice(BuildBudget budget = {})
        : budget_(budget), start_(std::chrono::steady_clock::now()) {}
    // Counts one piece done; false once the slice is used up.
    bool more() {
        ++done_;
        if (budget_.pieces > 0 && done_ >= budget_.pieces)
            return false;
        // The clock is read every few pieces: a piece is a microsecond or two.
        if (budget_.seconds > 0.0 && done_ % 8 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >=
                budget_.seconds)
            return false;
        return true;
    }
    int done() const { return done_; }

  private:
    BuildBudget budget_;
    std::chrono::steady_clock::time_point start_;
    int done_ = 0;
};

// A scene being built in slices. Nothing of it runs until the loader hands it over whole.
class SceneBuild {
  public:
    virtual ~SceneBuild() = default;
    // Builds on until the slice is used up; true once the scene is complete. Throws on bad
    // scene data (the scene is then dropped: nothing half-built is ever activated).
    virtual bool step(BuildSlice& slice) = 0;
    // The complete scene, once step() said so.
    virtual std::unique_ptr<Scene> take() = 0;
    // Pieces done so far, for the handle's progress.
    virtual int piecesDone() const = 0;
};
using SceneBuildSource = std::function<std::unique_ptr<SceneBuild>()>;

struct BuildEntry {
    std::string name;
    SceneSource source;
    ScenePreparer prepare = {};
    // The same scene built in slices (optional: without it a sliced load builds it whole in
    // one frame from `source`).
    SceneBuildSource sliced = {};
};

// The handle of a background load.
class LoadHandle {
  public:
    ~LoadHandle();
    // 0 to 0.9 while loading, 0.9 while loaded and held back, 1 once activated.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return sceneName_; }

  private:
    friend class SceneLoader;
    std::string sceneName_;
    int buildIndex_ = -1;
    double startedAt_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
    bool built_ = false;
    std::string error_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneBuild> sliced_;  // its build in slices, while under way
    bool slicedFinished_ = false;
    std::thread worker_;
    // The worker's result; the main thread reads it only after joining the worker, so
    // error() and failed() stay safe to ask while the load runs.
    std::string workerError_;
    std::atomic<bool> workerFinished_{false};
    std::mutex mutex_;
};

class SceneLoader {
  public:
    // Out of line: the scenes it holds are complete only in SceneLoader.cpp, so that a
    // script that loads a scene need not include Scene.h.
    explicit SceneLoader(Log& log);
    ~SceneLoader();

    void setBuildList(std::vector<BuildEntry> entries);
    // Called on the main thread as each load is asked for, before anything of it is built
    // (a load built on a worker thread must not read what the game changes meanwhile: the
    // game notes here what the scene will need).
    void setRequestHook(std::function<void(int buildIndex)> hook) { requested_ = std::move(hook); }
    int count() const { return static_cast<int>(entries_.size()); }
    int indexOf(std::string_view name) const;  // -1 when absent
    std::string nameOf(int index) const;

    // Load at once; the running scene is replaced at the start of the next frame.
    void load(int buildIndex);
    void load(std::string_view name);
    std::shared_ptr<LoadHandle> loadInBackground(int buildIndex);
    std::shared_ptr<LoadHandle> loadInBackground(std::string_view name);

    // The least real time a background load takes (tests fix it; the default 0 completes
    // it on the next frame). The worker is waited for when that time is up.
    void setBackgroundLoadTime(double seconds) { backgroundTime_ = seconds; }
    double backgroundLoadTime() const { return backgroundTime_; }

    // Engine side: the scene to activate now, if any (at-once loads first, then finished
    // background loads in the order they were started). Build errors are logged here.
    std::unique_ptr<Scene> takeSceneToActivate(double realNow);
    bool hasPendingWork() const {
        return pendingIndex_.has_value() || pending_ || !background_.empty();
    }
    // With a budget, every load is built on the main thread a slice per frame, the running
    // scene playing on meanwhile: the first slice in the frame after the request, the
    // scene activated at the start of the frame after its last slice (so the frame that
    // activates it builds nothing). A load at once is built ahead of background loads; a
    // second one replaces the first, whose partial build is dropped. Background loads take
    // their slices in the order they were started, one build at a time, and a held one
    // waits built. Without a budget (the default) loads build whole.
    void setBuildSlice(BuildBudget budget) { slice_ = budget; }
    const BuildBudget& buildSlice() const { return slice_; }

    // Frees a scene the engine has torn down (no reaction of it runs again): while loads are
    // built in slices, a slice of its objects a frame from the next frame on (a scene of
    // thousands of objects takes a good part of a build to free), else at once.
    void release(std::unique_ptr<Scene> scene);
    size_t scenesBeingReleased() const { return released_.size(); }
    // With this on, each frame in which no load is due does one step of preparing the build
    // list's scenes ahead of time, until every scene is prepared. The browser turns it on:
    // there a load builds its scene inside one frame, and the parsing is the longest part.
    // It takes over from a worker preparing (prepareOnWorker), which is stopped first: the
    // two share the preparers.
    void setPrepareAhead(bool on);
    // The same preparing, one step a call, only when the caller asks (the browser page asks
    // on its idle time between frames, so that no frame of the game parses a file): the
    // first call stops a worker preparing, as setPrepareAhead does, and turns frames'
    // preparing off. True while scenes are left to prepare.
    bool prepareStep();
    // Natively: every scene of the build list is prepared at once on a worker thread of its
    // own (elsewhere this does nothing), so that the first load of each, which natively
    // builds in its activating frame when it is a load at once, finds its files parsed. The
    // worker stops between two files when the loader goes.
    void prepareOnWorker();
    // Waits for that worker (benchmarks of the first load).
    void waitForPreparation();
    void setClock(double realNow) { now_ = realNow; }

  private:
    // A load being built in slices.
    struct SlicedLoad {
        int index = -1;
        std::unique_ptr<SceneBuild> build;
        bool finished = false;  // its last slice ran (in an earlier frame)
        std::string error;
    };
    std::unique_ptr<Scene> build(int index, std::string& error) const;
    std::unique_ptr<SceneBuild> startSliced(int index) const;
    // Runs one slice of `load`; false when its build failed (the error is set and logged).
    bool runSlice(SlicedLoad& load, BuildSlice& slice);
    std::unique_ptr<Scene> takeSliced(double realNow);
    void releaseSome(BuildSlice& slice);
    void updateProgress(LoadHandle& h, double realNow) const;
    void prepareOneStep();
    std::shared_ptr<LoadHandle> failedHandle(std::string name, std::string error);

    Log& log_;
    std::vector<BuildEntry> entries_;
    std::function<void(int)> requested_;
    std::optional<int> pendingIndex_;
    std::unique_ptr<SlicedLoad> pending_;  // the load at once being built in slices
    std::vector<std::shared_ptr<LoadHandle>> background_;
    BuildBudget slice_;
    double backgroundTime_ = 0.0;
    bool prepareAhead_ = false;
    bool preparingOnRequest_ = false;
    size_t prepared_ = 0;  // entries before this one are prepared
    std::thread preparer_;
    std::shared_ptr<std::atomic<bool>> stopPreparing_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<int> expectedPieces_;  // per entry: the pieces its last sliced build took
    std::deque<std::unique_ptr<Scene>> released_;  // freed a slice a frame

    double now_ = 0.0;
};

}  // namespace rt
