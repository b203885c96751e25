#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "driver/Demo.h"
#include "game/GameSession.h"
#include "game/LevelReplay.h"
#include "progress/ProgressKeys.h"
#include "runtime/replay/ContentHash.h"

namespace {

namespace fs = std::filesystem;

// What recording costs a frame: the recorder's work at a frame's start (the input's changes,
// the clocks and the process-wide values kept), in a wild level being played, as a share of
// that level's frame.
void BM_RecordingShareOfAFrame(benchmark::State& state) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    session.record(nullptr);
    session.store().write(progress_keys::Mode, 1);
    session.store().write(progress_keys::Clevelss, 4);
    rt::Engine& engine = session.engine();
    engine.scenes().load(game::kReplayScene);
    engine.runFrames(120, 1.0f / 60.0f);
    using clock = std::chrono::steady_clock;
    double framesTime = 0;
    double recordingTime = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(frames % 200) / 100.0f - 1.0f;
        engine.input().setAxis("Vertical", a);
        engine.input().setAxis("Horizontal", -a);
        const auto begin = clock::now();
        engine.frame(1.0f / 60.0f);
        const auto mid = clock::now();
        // The same work once more on its own (it finds nothing new to take the second time
        // but the state it keeps, so this is the whole of it but for the changes' few bytes).
        session.recorder()->frameStarting(engine, 1.0f / 60.0f);
        const auto end = clock::now();
        framesTime += std::chrono::duration<double>(mid - begin).count();
        recordingTime += std::chrono::duration<double>(end - mid).count();
        ++frames;
    }
    state.counters["frame_us"] = 1e6 * framesTime / static_cast<double>(frames);
    state.counters["recording_us"] = 1e6 * recordingTime / static_cast<double>(frames);
    state.counters["recording_percent"] = framesTime > 0 ? 100.0 * recordingTime / framesTime : 0;
    session.finishRecording();
}
BENCHMARK(BM_RecordingShareOfAFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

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
