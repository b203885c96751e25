// rescue_web: the game as a WebAssembly module for the browser page (web/). The page calls
// these functions (docs/WEB_BRIDGE.md); the module calls the page back through the
// functions of globalThis.rescueHost.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/PageSession.h"
#include "runtime/web/JsPageHost.h"

namespace {

// The scene files are preloaded into the module's file system here.
constexpr const char* kContentDir = "/content";

struct Module {
    rt::JsPageHost page;
    game::PageSession session{page, kContentDir};
    std::optional<uint64_t> nextSeed;
};

Module& module() {
    static Module m;
    return m;
}

// The run's randomness: from the clock, unless the page asked for a seed (its tests).
uint64_t seedForRun() {
    Module& m = module();
    if (m.nextSeed) {
        uint64_t seed = *m.nextSeed;
        m.nextSeed.reset();
        return seed;
    }
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int rescue_start(const char* language) {
    return module().session.start(language ? language : "", seedForRun()) ? 0 : 1;
}

// The same start in short steps (the page runs each in a task of its own): begin, then call
// rescue_start_step until it answers 0 (started) or 1 (cannot start); 2: more steps to go.
EMSCRIPTEN_KEEPALIVE void rescue_start_begin(const char* language) {
    module().session.beginStart(language ? language : "", seedForRun());
}

EMSCRIPTEN_KEEPALIVE int rescue_start_step() {
    return static_cast<int>(module().session.startStep());
}

EMSCRIPTEN_KEEPALIVE void rescue_seed(double seed) {
    module().nextSeed = static_cast<uint64_t>(seed);
}

EMSCRIPTEN_KEEPALIVE void rescue_frame(double dt) {
    module().session.frame(dt);
}

// One step of reading the scene files ahead (the page calls it on idle time): 1 while files
// are left, 0 once all are read.
EMSCRIPTEN_KEEPALIVE int rescue_prepare_step() {
    return module().session.prepareStep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* rescue_snapshot() {
    return module().session.snapshot().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_snapshot_full() {
    return module().session.snapshot(game::ViewSnapshot::Kind::Whole).c_str();
}

EMSCRIPTEN_KEEPALIVE int rescue_press(const char* path) {
    return static_cast<int>(module().session.press(path ? path : ""));
}

EMSCRIPTEN_KEEPALIVE void rescue_set_axis(const char* name, double value) {
    module().session.setAxis(name ? name : "", static_cast<float>(value));
}

EMSCRIPTEN_KEEPALIVE int rescue_set_stick(const char* mode, double x, double y, double brake) {
    const game::Stick stick{static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(brake)};
    return module().session.setStick(mode ? mode : "", stick) ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE void rescue_set_pointer(double x, double y) {
    module().session.setPointer(static_cast<float>(x), static_cast<float>(y));
}

EMSCRIPTEN_KEEPALIVE void rescue_set_screen(int width, int height) {
    module().session.setScreen(width, height);
}

EMSCRIPTEN_KEEPALIVE void rescue_rewarded_answer(int id, int granted) {
    module().session.answerRewarded(id, granted != 0);
}

EMSCRIPTEN_KEEPALIVE void rescue_channel_answer(int id, const char* json) {
    module().session.answerChannel(id, json ? json : "");
}

// The time of each step of the engine's frame, last frame and rolling mean (JSON; null
// before the game started). The first call starts the timing: the frames after it are timed.
EMSCRIPTEN_KEEPALIVE const char* rescue_frame_profile() {
    static std::string text;
    rt::Engine* engine = module().session.engine();
    if (engine)
        engine->profile().setTiming(true);
    text = engine ? engine->profile().json() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_log_since(int from) {
    static std::string text;
    text = module().session.logSince(from < 0 ? 0 : static_cast<size_t>(from));
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_replay_take() {
    static std::string text;
    text = module().session.takeReplay();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_replay_sofar() {
    static std::string text;
    text = module().session.replaySoFar();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_replay_state() {
    static std::string text;
    text = module().session.replayState();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* rescue_replay_check(const char* base64) {
    static std::string text;
    text = module().session.checkReplay(base64 ? base64 : "");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int rescue_watch_start(const char* base64) {
    return module().session.watch(base64 ? base64 : "") ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int rescue_watch_frame(double seconds) {
    return module().session.watchFrame(seconds) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void rescue_watch_stop() {
    module().session.stopWatching();
}

}  // extern "C"
