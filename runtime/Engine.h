#pragma once
// The engine: runs the scene, one frame at a time, in this order (written out in
// Engine::frame and nowhere else):
//   1. advance the clocks (game time = real frame time, clamped, times the scale)
//   2. scene activation: a requested or finished load replaces the running scene; the new
//      scene's creation and enable reactions all run here
//   3. first-frame reactions of components not yet started
//   4. fixed physics steps from the game-time accumulator; after each, the systems'
//      physics work (collisions, trigger events); the bodies' poses around each step
//      are kept for drawing between steps
//   5. every-frame reactions
//   6. engine systems' per-frame work (navigation, animation, vehicles)
//   7. due routines and delayed calls; the channel package's answers
//   8. after-every-frame reactions
//   9. the user-interface drawing pass
//  10. destruction of objects destroyed during the frame
// Each step can be timed (profile(): the last frame and a rolling mean, runtime/FrameProfile.h).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/ChannelServices.h"
#include "runtime/EngineSystem.h"
#include "runtime/FrameProfile.h"
#include "runtime/GameTime.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Platform.h"
#include "runtime/ProgressStore.h"
#include "runtime/Random.h"
#include "runtime/Scene.h"
#include "runtime/SceneLoader.h"
#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "runtime/render/FixedStepPoses.h"
#include "runtime/ui/Gui.h"

namespace rt {

class AdsSdk;
class ReplayRecorder;
class Routine;

struct EngineServices {
    ProgressStore* store = nullptr;      // required
    ChannelServices* channel = nullptr;  // required
    Platform* platform = nullptr;        // required
    uint64_t seed = 1;
};

class Engine {
  public:
    explicit Engine(EngineServices services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One frame of `realDeltaSeconds` of real time.
    void frame(float realDeltaSeconds);
    void runFrames(int n, float realDeltaSeconds);
    // Frames of `dt` until `seconds` of real time have passed.
    void runFor(double seconds, float dt);

    // Opens a scene directly (tests, the driver's `start`): replaces the running scene now.
    void open(std::unique_ptr<Scene> scene);
    Scene* activeScene() const { return scene_.get(); }
    Scene& persistentScene() { return *persistent_; }

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    SceneLoader& scenes() { return loader_; }
    Log& log() { return log_; }
    ProgressStore& store() { return *services_.store; }
    ChannelServices& channel() { return *services_.channel; }
    Platform& platform() { return *services_.platform; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Gui& gui() { return gui_; }
    // Bodies' poses around the last fixed step, for drawing between steps.
    const FixedStepPoses& fixedStepPoses() const { return poses_; }
    // How far the clock has run into the next fixed step, from 0 to 1.
    float fixedStepFraction() const;
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }
    Settings& settings() { return settings_; }
    // The time each step of the frame took: the last frame's and a rolling mean (once a
    // reader turned the timing on: profile().setTiming(true)).
    FrameProfile& profile() { return profile_; }
    const FrameProfile& profile() const { return profile_; }

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v) { listenerVolume_ = v; }

    // Opens http and https links; anything else is refused with a log line.
    void openUrl(const std::string& url);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    // Hands a system to the engine, which runs it and keeps it until the engine goes.
    template <typename T>
    T& ownSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        addSystem(&ref);
        ownedSystems_.push_back(std::move(system));
        return ref;
    }
    // The first added system of type T, or null. Colliders and controllers ask for the
    // physics world on every move: the answer is kept per type until systems change.
    template <typename T>
    T* system() const {
        const std::type_info& type = typeid(T);
        for (const SystemLookup& known : systemLookups_)
            if (*known.type == type)
                return static_cast<T*>(known.found);
        T* found = nullptr;
        for (EngineSystem* s : systems_)
            if ((found = dynamic_cast<T*>(s)))
                break;
        systemLookups_.push_back({&type, found});
        return found;
    }

    // The mobile ads SDK the front end installed (runtime/ads/AdsSdk.h); null when there is
    // none, and the scripts then go without ads.
    AdsSdk* adsSdk() const { return adsSdk_; }
    void setAdsSdk(AdsSdk* sdk) { adsSdk_ = sdk; }

    // What records the run for replays (runtime/replay/ReplayRecorder.h), or null: told
    // of every frame's start, every scene activation and every button press.
    ReplayRecorder* recorder() const { return recorder_; }
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

    // Lookups over the running scene and the objects kept across loads.
    SceneObject* find(std::string_view name) const;        // active in hierarchy only
    SceneObject* findWithTag(std::string_view tag) const;  // active in hierarchy only
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    // Every live component of a type, active or not, in scene order.
    template <typename T>
    std::vector<T*> componentsOfType(bool activeOnly = false) const {
        std::vector<T*> out;
        for (Scene* scene : {scene_.get(), persistent_.get()}) {
            if (!scene)
                continue;
            for (Component* c : scene->componentsPassing(&isA<T>))
                if (isLookedFor(*c, activeOnly))
                    out.push_back(static_cast<T*>(c));
        }
        return out;
    }
    std::vector<Component*> componentsNamed(std::string_view typeName,
                                            bool activeOnly = false) const;

    // A collider of `other` entered the trigger volume `volume`: its live components react.
    void sendTriggerEnter(SceneObject& volume, SceneObject& other);

    // The object (a root) and its children survive later scene loads.
    void keepAcrossLoads(SceneObject& object);

    // Called by SceneObject and Component when the hierarchy or an enabled flag changes.
    void objectActivated(SceneObject& o);
    void objectDeactivated(SceneObject& o);
    void componentEnabledChanged(Component& c);
    void componentAttached(Component& c);
    void destroyLater(SceneObject& o);

    // Routines and delayed calls of a component (see Script for the convenient forms).
    void startRoutine(Component& owner, std::string name, Routine routine);

  private:
    template <typename T>
    static bool isA(const Component* c) {
        // A lookup after a load tests every component of the scene: a type nothing derives
        // from is told by its type alone, without walking the class hierarchy.
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T);
        else
            return dynamic_cast<const T*>(c) != nullptr;
    }
    static bool isLookedFor(const Component& c, bool activeOnly);
    void activatePendingScene();
    void replaceScene(std::unique_ptr<Scene> next);
    void teardown(Scene& scene);
    void createAll(Scene& scene);
    void runFirstFrames();
    void runPhysics();
    template <typename Fn>
    void forEachLiveComponent(ComponentReaction reaction, Fn fn);
    void runGui();
    void destroyPending();
    void destroyNow(SceneObject& o);
    void create(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void destroyComponent(Component& c);
    // Runs a reaction; one that throws is logged with what and where, and the game goes on.
    template <typename Fn>
    void guard(Component& c, const char* reaction, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reactionFailed(c, reaction, e);
        }
    }
    void reactionFailed(Component& c, const char* reaction, const std::exception& e);

    EngineServices services_;
    Log log_;
    GameTime time_;
    Random random_;
    Input input_;
    Gui gui_;
    FixedStepPoses poses_;
    Settings settings_;
    FrameProfile profile_;
    Scheduler scheduler_;
    SceneLoader loader_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineSystem*> systems_;
    struct SystemLookup {
        const std::type_info* type;
        void* found;  // a T*, or null
    };
    mutable std::vector<SystemLookup> systemLookups_;
    AdsSdk* adsSdk_ = nullptr;
    ReplayRecorder* recorder_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::vector<SceneObject*> destroyQueue_;
    bool firstFramesDue_ = false;  // a component became live and may await its first frame
    float listenerVolume_ = 1.0f;
    bool quitRequested_ = false;
};

}  // namespace rt
