#pragma once
// Replays of the game's levels: what the engine's recorder (runtime/replay/) is told of the
// game (the level scene, the store's keys, the level's name, how a level ended and the hash
// of where it ended), and the player that runs a replay again, headless or for the view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/Platform.h"
#include "runtime/ProgressStore.h"
#include "runtime/replay/Replay.h"
#include "runtime/replay/ReplayChannel.h"
#include "runtime/replay/ReplayRecorder.h"

namespace game {

inline constexpr const char* kReplayScene = "GamePlay";

// Every key of the saved progress.
const std::vector<std::string>& progressKeys();
// "city 3" or "wild 10", as the store chooses the level.
std::string levelName(rt::Engine& engine);
// "won, time left 0:08, coins 55000", "lost, ..." or "unfinished, ...".
std::string levelOutcome(rt::Engine& engine);
// The positions of every object shown, the store's values and the countdown's seconds.
uint64_t levelEndHash(rt::Engine& engine);
// 16 hex digits, as in `rescue replay`'s output.
std::string hashText(uint64_t hash);

rt::ReplayRecorder::Setup levelRecording(const std::string& contentHash,
                                         std::function<void(rt::Replay&&)> finished);

// A replay played again from its start, a frame at a time, on the content of `contentDir`
// (refused with rt::ReplayError when it is other content than the replay's).
class ReplayPlayer {
  public:
    ReplayPlayer(rt::Replay replay, const std::string& contentDir, const std::string& contentHash,
                 const std::string& where);
    ~ReplayPlayer();

    // Runs the next frame; false once every frame has run.
    bool step();
    bool done() const { return next_ >= replay_.frames.size(); }
    size_t framesPlayed() const { return next_; }
    const rt::Replay& replay() const { return replay_; }
    rt::Engine& engine() { return *engine_; }
    double seconds() const { return seconds_; }  // real time the recorded frames took

  private:
    rt::Replay replay_;
    rt::MemoryProgressStore store_;
    rt::ReplayChannel channel_;
    rt::HeadlessPlatform platform_;
    std::unique_ptr<rt::Engine> engine_;
    size_t next_ = 0;
    double seconds_ = 0.0;
};

struct ReplayResult {
    std::string outcome;
    uint64_t hash = 0;
    size_t frames = 0;
    double seconds = 0.0;
};

// Plays the whole replay headless.
ReplayResult playReplay(const rt::Replay& replay, const std::string& contentDir,
                        const std::string& contentHash, const std::string& where);

}  // namespace game
