#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "driver/Demo.h"
#include "runtime/JsonFileCache.h"

namespace {

// `rescue demo` from a fresh memory store: the bot plays all twenty levels. The figures are
// how many times faster than real time the game runs (its frame times summed, over the
// wall time taken), the longest single frame (its scene and game time in the label) and
// the longest frame that activated a scene.
void BM_Demo(benchmark::State& state) {
    driver::DemoFigures figures, timed;
    double wall = 0;
    int result = 0;
    for (auto _ : state) {
        game::SessionOptions options;
        options.memoryStore = true;
        std::ostringstream transcript;
        auto start = std::chrono::steady_clock::now();
        result = driver::runDemo(options, transcript, &figures);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Again with every frame timed (which slows the run, so apart from the speed), from
        // no parsed file kept, as a new run of the program starts.
        rt::forgetJsonFiles();
        std::ostringstream again;
        driver::runDemo(options, again, &timed, {}, true);
    }
    state.counters["game_seconds"] = figures.realSeconds;
    state.counters["x_real_time"] = wall > 0 ? figures.realSeconds / wall : 0;
    state.counters["longest_frame_us"] = timed.slowestFrame.seconds * 1e6;
    state.counters["longest_load_frame_us"] = timed.slowestLoadFrame.seconds * 1e6;
    state.SetLabel("longest frame in " + timed.slowestFrame.scene + " at " +
                   std::to_string(static_cast<int>(timed.slowestFrame.at)) + " s");
    if (result != 0)
        state.SkipWithError("the demo did not win all twenty levels");
}
BENCHMARK(BM_Demo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
