#pragma once
// A replay: what reached the game from outside during one scene of a run (a level), frame
// by frame, and the state it started from, so that the same engine plays it again to the
// same end. Nothing the game computes is in it: per frame the frame time, the axes that
// changed, the pointer and screen size when they changed, the buttons pressed before the
// frame and the channel package's answers delivered in it (by request number, counted from
// the replay's start); at the start the seed and the random generator's state, the language,
// the store's values, the registered static fields, the clocks and the input.
//
// The file (encodeReplay/decodeReplay) is compact binary: a header with the format version
// and the build's content hash, then the frames in blocks of 256, each with its length and
// a checksum, so that damage is found and placed; whole numbers as variable-length
// integers, a frame like the one before it as a count.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ChannelServices.h"
#include "runtime/GameTime.h"
#include "runtime/Language.h"
#include "runtime/Math.h"
#include "runtime/Value.h"

namespace rt {

inline constexpr uint32_t kReplayVersion = 1;
// No replay of a level comes near this: a bigger file is refused before it is read.
inline constexpr uint64_t kMaxReplayBytes = 1u << 20;

// A replay that cannot be used: the message says which file, where and why.
class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayStatic {
    std::string type;
    std::string field;
    Value value;  // Int, Float, Bool or Text
};

struct ReplayAnswer {
    uint32_t request = 0;  // requests numbered from 0 at the replay's start, both kinds
    bool isChannelInfo = false;
    bool granted = false;  // a rewarded video's answer
    ChannelInfo info;      // a channel settings answer
};

struct ReplayFrame {
    float dt = 0.0f;
    bool runs = true;  // false only for the last: inputs after the last frame, none run
    std::vector<std::pair<uint32_t, float>> axes;  // index into Replay::axisNames, new value
    std::optional<Vec2> pointer;
    std::optional<std::pair<int32_t, int32_t>> screen;
    std::vector<uint32_t> presses;      // index into Replay::pressPaths, before the frame
    std::vector<ReplayAnswer> answers;  // delivered during the frame

    bool hasInputs() const {
        return !axes.empty() || pointer || screen || !presses.empty() || !answers.empty();
    }
    bool quiet() const { return runs && !hasInputs(); }
};

struct ReplayStart {
    std::string scene;  // the scene that activates in the first frame
    std::string level;  // what the game calls the level ("city 3")
    uint64_t randomState = 0;
    Language language = Language::English;
    std::vector<std::pair<std::string, int32_t>> store;
    std::vector<ReplayStatic> statics;
    GameTime time;  // the clocks before the first frame
    std::vector<std::pair<std::string, float>> axes;
    Vec2 pointer{0.0f};
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

struct Replay {
    uint32_t version = kReplayVersion;
    std::string contentHash;
    ReplayStart start;
    std::vector<std::string> axisNames;
    std::vector<std::string> pressPaths;
    std::vector<ReplayFrame> frames;
    // How the recorded run ended, as the game tells it, and the hash of its end state.
    std::string outcome;
    uint64_t endHash = 0;
};

std::string encodeReplay(const Replay& replay);
// Throws ReplayError naming `where` (the file) and the byte at which it is damaged or ends.
// The version is checked first; the content hash is left to the caller (checkReplayContent).
Replay decodeReplay(std::string_view bytes, const std::string& where);
// Refuses a replay of other content, saying both hashes.
void checkReplayContent(const Replay& replay, const std::string& contentHash,
                        const std::string& where);
// Reads and decodes a file, refusing one bigger than kMaxReplayBytes before reading it.
Replay readReplayFile(const std::string& path);
void writeReplayFile(const std::string& path, const Replay& replay);

}  // namespace rt
