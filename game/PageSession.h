#pragma once
// One run of the game in the browser page, as the module's exported functions see it
// (docs/WEB_BRIDGE.md): the save store, the channel package and the platform all go
// through the page, the engine is the game's own, and the page reads a snapshot of the
// view once a frame. Nothing here needs a browser, so it also runs natively in tests.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/AudioSnapshot.h"
#include "game/LevelReplay.h"
#include "game/StickAxes.h"
#include "game/ViewSnapshot.h"
#include "runtime/Engine.h"
#include "runtime/host/BrowserProgressStore.h"
#include "runtime/host/PageHost.h"
#include "runtime/host/WebChannel.h"
#include "runtime/host/WebPlatform.h"
#include "runtime/replay/ContentHash.h"
#include "runtime/replay/RecordingChannel.h"
#include "runtime/replay/ReplayRecorder.h"

namespace game {

enum class PressAnswer { Pressed = 0, Hidden = 1, NotInteractable = 2, NoSuchButton = 3 };
enum class StartProgress { Started = 0, Failed = 1, More = 2 };

// "zh" and every "zh-…" (or "zh_…") variant is Chinese, anything else English.
rt::Language languageFromCode(std::string_view code);

class PageSession {
  public:
    explicit PageSession(rt::PageHost& page, std::string contentDir);
    ~PageSession();

    // A new run of the game that opens the boot scene; false when the content cannot be
    // read (the error is in the log). The last run, if any, ends first.
    bool start(std::string_view language, uint64_t seed);
    // The same start in short steps, each a task of its own on the page, so that no task
    // holds a phone's page for the whole start: beginStart() ends the last run, then each
    // startStep() does the next step and says whether more are left. Until the run has
    // started no frame runs and nothing can be pressed.
    void beginStart(std::string_view language, uint64_t seed);
    StartProgress startStep();
    bool running() const { return engine_ != nullptr; }
    rt::Engine* engine() { return engine_.get(); }
    rt::WebChannel& channel() { return channel_; }

    // One frame of `dt` seconds of real time (negative or not finite: no time passes).
    void frame(double dt);
    // One step of reading and parsing the scene files ahead, which the page calls on its idle
    // time; from the first call on, frames no longer do it. True while files are left.
    bool prepareStep();
    // JSON text of what is visible now ("null" before a run starts), with what changed in
    // the sound since the last snapshot under "audio" when anything did: by default only
    // what changed in the view since the last snapshot, or the whole view.
    const std::string& snapshot(ViewSnapshot::Kind kind = ViewSnapshot::Kind::Changes);
    PressAnswer press(std::string_view path);
    void setAxis(std::string_view name, float value);
    // The on-screen stick (or the keys or mouse standing in for it) in a mode of the
    // controls ("robot", "ground", "fly", or "" while no controls show); every frame it is
    // turned into that mode's axes (StickAxes). False for a mode of another name, which
    // lets go of the stick.
    bool setStick(std::string_view mode, Stick stick);
    void setPointer(float x, float y);
    void setScreen(int width, int height);
    void answerRewarded(int32_t id, bool granted) { channel_.answerRewarded(id, granted); }
    void answerChannel(int32_t id, std::string json) {
        channel_.answerChannel(id, std::move(json));
    }
    // JSON array of the log lines from index `from` on.
    std::string logSince(size_t from) const;

    // Replays (docs/WEB_BRIDGE.md): every level played is recorded. The last level's replay
    // as base64, its recording ended now if it still runs ("" when no level was played).
    std::string takeReplay();
    // The running level's replay up to now, as base64 ("" outside a level).
    std::string replaySoFar();
    // JSON: the level being recorded now ("" outside a level) and the last recording's level
    // and outcome ("won, time left 0:12, coins 500"), for the page's ghosts.
    std::string replayState() const;
    // Plays a base64 replay headless to its end: JSON of its level, how it ended, the end
    // state's hash and the recorded one, or {"error": ...}. It is a run of its own: the
    // process-wide values of the game are those of the replay afterwards, so the page
    // starts a new run after it.
    std::string checkReplay(std::string_view base64);

    // Watching a replay (the page runs it in a module of its own, beside the game's): from
    // its start with the normal cameras; snapshot() then shows it. False, with the reason in
    // the log, for a replay that cannot be played here.
    bool watch(std::string_view base64);
    // Plays the replay on by `seconds` of its recorded time; false once it has ended.
    bool watchFrame(double seconds);
    void stopWatching();
    bool watching() const { return watch_ != nullptr; }

  private:
    void error(std::string_view line);
    void startRecording(rt::Engine& engine);
    void takeStartStep();
    void hashContentOn(rt::Log& log);

    rt::PageHost& page_;
    std::string contentDir_;
    rt::BrowserProgressStore store_;
    rt::WebChannel channel_;
    rt::RecordingChannel recordingChannel_{channel_};
    std::unique_ptr<rt::ReplayRecorder> recorder_;
    std::string contentHash_;
    std::unique_ptr<ReplayPlayer> watch_;
    double watchClock_ = 0.0;
    bool watchSettled_ = false;
    rt::WebPlatform platform_;
    std::unique_ptr<rt::Engine> engine_;
    // A run being started step by step: its engine until it runs, and how far it is.
    std::unique_ptr<rt::Engine> starting_;
    uint64_t startSeed_ = 0;
    size_t typesRegistered_ = 0;
    int filesReadAtStart_ = 0;
    std::unique_ptr<rt::ContentHasher> hasher_;
    bool hashFailed_ = false;
    bool startBegun_ = false;
    // The log while no engine runs (a run that could not start).
    rt::Log startLog_;
    ViewSnapshot view_;
    AudioSnapshot audio_;
    std::string text_;
    StickAxes stickAxes_;
    StickMode stickMode_ = StickMode::None;
    Stick stick_;
    int screenWidth_ = rt::Input().screenWidth();
    int screenHeight_ = rt::Input().screenHeight();
};

}  // namespace game
