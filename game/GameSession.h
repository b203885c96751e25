#pragma once
// One run of the game, headless: the store, the channel package, the platform, the engine
// with its systems and the build list of the five scenes read from content/.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameEngine.h"
#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/Platform.h"
#include "runtime/ProgressStore.h"
#include "runtime/SceneFile.h"
#include "runtime/replay/RecordingChannel.h"
#include "runtime/replay/ReplayRecorder.h"

namespace game {

std::string defaultContentDir();

struct SessionOptions {
    std::string contentDir = defaultContentDir();
    std::optional<std::string> storePath;  // none: the save file in the user's data directory
    bool memoryStore = false;
    rt::Language language = rt::Language::English;
    std::optional<std::string> channelFile;   // channel settings (JSON)
    std::optional<std::string> settingsFile;  // game settings (JSON); default content/settings.json
    uint64_t seed = 1;
};

class GameSession {
  public:
    // A new run of the game; throws std::runtime_error with a clear message when a settings
    // or channel file is unusable.
    explicit GameSession(SessionOptions options);
    ~GameSession();

    rt::Engine& engine() { return *engine_; }
    rt::InProcessChannel& channel() { return channel_; }
    rt::HeadlessPlatform& platform() { return platform_; }
    rt::ProgressStore& store() { return *store_; }
    const SessionOptions& options() const { return options_; }

    // Opens the boot scene (its reactions run from the next frame).
    void boot();
    // Opens a scene of the build by name or index at once (the driver's `start SCENE`).
    void openScene(int buildIndex);

    // A fresh run on the same store and settings (the process restarting).
    void restart();

    // From now on every level played is recorded; each recording is handed to `finished`
    // as it ends (the level scene replaced, or finishRecording). Throws when the content
    // folder cannot be read for its hash.
    void record(std::function<void(rt::Replay&&)> finished);
    // Ends the running level's recording now (after its end panel showed).
    void finishRecording();
    rt::ReplayRecorder* recorder() { return recorder_.get(); }

  private:
    void openStore();
    void buildEngine();

    // A problem of the save store: into the engine's log as it happens, or kept for it.
    void storeProblem(std::string_view line);
    static constexpr size_t kMaxWaitingStoreProblems = 16;

    SessionOptions options_;
    // Declared before the store, which may report while it closes.
    std::vector<std::string> storeProblems_;
    size_t droppedStoreProblems_ = 0;
    std::unique_ptr<rt::ProgressStore> store_;
    rt::InProcessChannel channel_;
    rt::RecordingChannel recordingChannel_{channel_};
    std::unique_ptr<rt::ReplayRecorder> recorder_;
    rt::HeadlessPlatform platform_;
    std::unique_ptr<rt::Engine> engine_;
};

}  // namespace game
