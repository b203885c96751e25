#pragma once
// Records a replay (runtime/replay/Replay.h) of every run of one scene: from the frame in
// which it activates to the frame before the next scene replaces it, or until the front end
// finishes it (the level's end panel). The engine tells it when a frame starts and when a
// scene activates, the buttons tell it their presses and the recording channel the answers
// it delivers; at a frame's start it takes what changed in the input since the last one.
// Nothing the game computes is taken. What it keeps per frame is a few bytes, and a frame
// in which the input did not change costs it a comparison of two counts.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/replay/Replay.h"

namespace rt {

class Engine;
class Scene;
class SceneObject;
struct FieldInfo;

class ReplayRecorder {
  public:
    struct Setup {
        std::string scene;  // recorded at each activation
        std::string contentHash;
        std::vector<std::string> storeKeys;  // the store's values kept at the start
        std::function<std::string(Engine&)> levelName;
        // How the run ended and the hash of the end state, when a recording ends.
        std::function<std::string(Engine&)> outcome;
        std::function<uint64_t(Engine&)> endHash;
        // Each recording as it ends (also when its scene is replaced); may be empty.
        std::function<void(Replay&&)> finished;
    };
    explicit ReplayRecorder(Setup setup);

    bool recording() const { return recording_; }
    // The level being recorded (as the game names it), or "".
    const std::string& level() const { return replay_.start.level; }
    // Ends the running recording now, between frames, and hands it to `finished`; the
    // inputs given since the last frame are kept as the replay's last entry.
    void finish(Engine& engine);
    // A copy of the running recording as it stands, ending now (for a bug report); null
    // when nothing is being recorded.
    std::optional<Replay> sofar(Engine& engine) const;
    // The last recording that ended, if any.
    const std::optional<Replay>& last() const { return last_; }

    // Engine side.
    void frameStarting(Engine& engine, float realDeltaSeconds);
    void sceneActivating(Engine& engine, const Scene& next);
    void pressed(const SceneObject& button);
    // From the recording channel: request `serial` (counted since the engine started) was
    // answered in this frame.
    void answered(uint64_t serial, const ReplayAnswer& answer);
    void setRequestCounter(std::function<uint64_t()> counter) { requests_ = std::move(counter); }

  private:
    void begin(Engine& engine);
    Replay ended(Engine& engine, std::optional<ReplayFrame> trailing) const;
    uint32_t axisIndex(const std::string& name);
    void takeInputChanges(Engine& engine, ReplayFrame& frame);
    void addFrame(float dt, ReplayFrame& inputs);
    ReplayFrame& extrasOfLastFrame();

    Setup setup_;
    std::vector<const FieldInfo*> statics_;
    std::vector<std::pair<std::string, std::string>> staticNames_;
    // The clocks at the frame's start: a scene activates after they moved on in its frame.
    GameTime frameStartTime_;
    float frameDt_ = 0.0f;
    bool recording_ = false;
    Replay replay_;  // all but the frames, kept apart until the recording ends
    // The frames as recorded, small, as the recording goes on every frame of a level: the
    // axis changes of all frames in one list, the rare frames with more in them (pointer,
    // screen, presses, answers) in another.
    struct PackedFrame {
        float dt = 0.0f;
        uint32_t axesEnd = 0;  // the frame's axis changes end here in axisChanges_
        uint32_t extras = 0;   // 1 + its place in extras_, or 0
        bool runs = true;
    };
    std::vector<PackedFrame> frames_;
    std::vector<std::pair<uint32_t, float>> axisChanges_;
    std::vector<ReplayFrame> extras_;  // without their axes
    ReplayFrame taken_;                // the input taken at a frame's start (kept for its room)
    uint64_t requestBase_ = 0;
    std::function<uint64_t()> requests_;
    std::map<std::string, uint32_t, std::less<>> axisIndex_;
    std::map<std::string, uint32_t, std::less<>> pressIndex_;
    std::vector<float> lastAxes_;
    // What of the input was seen last: its change counts, and the axes' indices in the
    // order the input holds them (valid while its set of axes is the same).
    uint64_t seenChanges_ = 0;
    uint64_t seenAxisSet_ = 0;
    bool seenAny_ = false;
    std::vector<uint32_t> axisOrder_;
    Vec2 lastPointer_{0.0f};
    std::pair<int32_t, int32_t> lastScreen_{0, 0};
    std::vector<uint32_t> pendingPresses_;
    std::optional<Replay> last_;
};

}  // namespace rt
