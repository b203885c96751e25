#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "driver/Demo.h"
#include "game/GameSession.h"
#include "game/LevelReplay.h"
#include "progress/ProgressKeys.h"
#include "runtime/replay/ContentHash.h"
#include "runtime/replay/ReplayRecorder.h"

namespace {

namespace fs = std::filesystem;

// What recording costs a frame, against a frame of a wild level being played: the
// recorder's work at a frame's start when the stick moved on both axes since the frame
// before (the most a frame of play asks of it), and when nothing changed. The recorder's
// share is timed over runs of a thousand frame starts each, less the same runs of setting
// the stick alone, so that reading the clock is not in it. Each round records the level
// afresh, about a level's length of frames (as the game records each level it plays).
void BM_RecordingShareOfAFrame(benchmark::State& state) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    session.record(nullptr);
    session.store().write(progress_keys::Mode, 1);
    session.store().write(progress_keys::Clevelss, 4);
    rt::Engine& engine = session.engine();
    rt::ReplayRecorder& recorder = *session.recorder();
    using clock = std::chrono::steady_clock;
    const auto seconds = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    int64_t k = 0;
    const auto moveStick = [&] {
        const float a = static_cast<float>(k++ % 200) / 100.0f - 1.0f;
        engine.input().setAxis("Vertical", a);
        engine.input().setAxis("Horizontal", -a);
    };
    constexpr int kFrames = 60;
    constexpr int kStarts = 1000;
    double framesTime = 0;
    double startsMoved = 0;
    double stickAlone = 0;
    double startsQuiet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().load(game::kReplayScene);
        engine.runFrames(120, 1.0f / 60.0f);
        state.ResumeTiming();
        auto t0 = clock::now();
        for (int i = 0; i < kFrames; ++i) {
            moveStick();
            engine.frame(1.0f / 60.0f);
        }
        auto t1 = clock::now();
        for (int i = 0; i < kStarts; ++i) {
            moveStick();
            recorder.frameStarting(engine, 1.0f / 60.0f);
        }
        auto t2 = clock::now();
        for (int i = 0; i < kStarts; ++i)
            moveStick();
        auto t3 = clock::now();
        recorder.frameStarting(engine, 1.0f / 60.0f);
        auto t4 = clock::now();
        for (int i = 0; i < kStarts; ++i)
            recorder.frameStarting(engine, 1.0f / 60.0f);
        auto t5 = clock::now();
        framesTime += seconds(t0, t1);
        startsMoved += seconds(t1, t2);
        stickAlone += seconds(t2, t3);
        startsQuiet += seconds(t4, t5);
    }
    const double runs = static_cast<double>(state.iterations());
    const double frameUs = 1e6 * framesTime / (runs * kFrames);
    const double movedUs = std::max(0.0, 1e6 * (startsMoved - stickAlone) / (runs * kStarts));
    const double quietUs = 1e6 * startsQuiet / (runs * kStarts);
    state.counters["frame_us"] = frameUs;
    state.counters["recording_moved_ns"] = 1e3 * movedUs;
    state.counters["recording_quiet_ns"] = 1e3 * quietUs;
    state.counters["recording_percent"] = frameUs > 0 ? 100.0 * movedUs / frameUs : 0;
    session.finishRecording();
}
BENCHMARK(BM_RecordingShareOfAFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

// The twenty levels of the demo, recorded, then replayed headless: how many times faster
// than real time a replay plays, and the biggest file.
void BM_ReplayDemoLevels(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "rescue-bench-replays";
    fs::remove_all(dir);
    game::SessionOptions options;
    options.memoryStore = true;
    std::ostringstream transcript;
    driver::runDemo(options, transcript, nullptr, dir.string());
    std::vector<rt::Replay> replays;
    uintmax_t biggest = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        replays.push_back(rt::readReplayFile(entry.path().string()));
        biggest = std::max(biggest, entry.file_size());
    }
    const std::string content = game::defaultContentDir();
    const std::string hash = rt::contentHash(content);
    double played = 0;
    double wall = 0;
    bool same = true;
    for (auto _ : state) {
        for (const rt::Replay& r : replays) {
            const auto begin = std::chrono::steady_clock::now();
            const game::ReplayResult result = game::playReplay(r, content, hash, "bench");
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            played += result.seconds;
            same = same && result.hash == r.endHash;
        }
    }
    state.counters["levels"] = static_cast<double>(replays.size());
    state.counters["x_real_time"] = wall > 0 ? played / wall : 0;
    state.counters["biggest_file_bytes"] = static_cast<double>(biggest);
    if (!same || replays.size() != 20)
        state.SkipWithError("a replay did not end as recorded");
    fs::remove_all(dir);
}
BENCHMARK(BM_ReplayDemoLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
