#include <benchmark/benchmark.h>

#include "game/GameSession.h"
#include "runtime/Invoke.h"
#include "runtime/SceneFile.h"

namespace {

// Reading and building one scene file of the game (the level scene includes its twenty
// level files).
void BM_LoadSceneFile(benchmark::State& state, const char* name) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);  // registers the game's types
    std::string path = options.contentDir + "/" + name + ".json";
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::loadSceneFile(path, game::gameSceneOptions()));
}
BENCHMARK_CAPTURE(BM_LoadSceneFile, boot, "boot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSceneFile, MENU, "MENU")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSceneFile, vehicleSelection, "vehicleSelection")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSceneFile, LEVEL, "LEVEL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadSceneFile, GamePlay, "GamePlay")->Unit(benchmark::kMillisecond);

// One frame of the level scene while a city rescue is played: the robot walking, the
// pedestrians wandering, the countdown running.
void BM_FrameWhilePlayingALevel(benchmark::State& state) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    session.store().write("Mode", 0);
    session.store().write("Clevels", 2);
    session.openScene(4);
    rt::Engine& engine = session.engine();
    engine.runFrames(3, 1.0f / 60.0f);
    rt::callOperation(*engine.componentsNamed("Qzdailogs").front(), "offPanal", rt::Value());
    engine.input().setAxis("Horizontal", 0.3f);
    engine.input().setAxis("Vertical", 0.2f);
    engine.runFrames(30, 1.0f / 60.0f);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWhilePlayingALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
