#include <benchmark/benchmark.h>

#include "bench/LevelSession.h"
#include "runtime/JsonFileCache.h"
#include "runtime/SceneFile.h"

namespace {

// "GamePlay" from its file to the live scene, as the first load of a run does it: every one
// of its files read and parsed.
void BM_GamePlayFirstLoadToLiveScene(benchmark::State& state) {
    auto session = bench::levelSession(1);
    const std::string path = game::SessionOptions().contentDir + "/GamePlay.json";
    const rt::SceneFileOptions sceneOptions =
        game::gameSceneOptions(game::LevelChoice::of(session->store()));
    rt::Engine& engine = session->engine();
    for (auto _ : state) {
        rt::forgetJsonFiles();
        std::unique_ptr<rt::Scene> scene = rt::loadSceneFile(path, sceneOptions);
        scene->setBuildIndex(4);
        engine.open(std::move(scene));
    }
}
BENCHMARK(BM_GamePlayFirstLoadToLiveScene)->Unit(benchmark::kMillisecond);

// The first "GamePlay" of a run as the game plays it: a new run (no file parsed yet) whose
// scene files were prepared on their worker while the boot scene showed (not timed), then
// the frame in which the level selection hands over to the level scene loaded at once.
void BM_GamePlayFirstLoadOfARun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        rt::forgetJsonFiles();
        auto session = bench::levelSession(1);
        rt::Engine& engine = session->engine();
        engine.scenes().waitForPreparation();
        session->openScene(engine.scenes().indexOf("LEVEL"));
        engine.frame(1.0f / 60.0f);
        engine.scenes().load("GamePlay");
        state.ResumeTiming();
        engine.frame(1.0f / 60.0f);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlayFirstLoadOfARun)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The frame in which "GamePlay" replaces the running level: the old scene's teardown, the
// build from the (already read) files, every creation and enable reaction, and the first
// frame of every script, the level setup included.
void BM_GamePlayActivationFrame(benchmark::State& state) {
    auto session = bench::levelSession(1);
    rt::Engine& engine = session->engine();
    session->openScene(4);
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.scenes().load("GamePlay");
        engine.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_GamePlayActivationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same frame when loads are built in slices, as in the browser: the build has taken the
// frames before it (not timed), and the scene left behind is freed on the frames after it;
// what is left is the old level's teardown, every creation and enable reaction and the
// first frame of every script.
void BM_GamePlayHandOverFrame(benchmark::State& state) {
    auto session = bench::levelSession(1);
    rt::Engine& engine = session->engine();
    engine.scenes().setBuildSlice({1 << 30, 0.0});  // each build in one untimed frame
    session->openScene(4);
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().load("GamePlay");
        engine.frame(1.0f / 60.0f);
        state.ResumeTiming();
        engine.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_GamePlayHandOverFrame)->Unit(benchmark::kMillisecond);

}  // namespace
