#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/LevelSession.h"
#include "game/ViewSnapshot.h"
#include "runtime/FrameProfile.h"
#include "runtime/SceneFile.h"

namespace {

// The level of the benchmark's arguments (mode, level), opened and played a moment.
std::unique_ptr<game::GameSession> playedLevel(const benchmark::State& state) {
    auto session =
        bench::levelSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::playLevel(*session);
    return session;
}

// One frame of the level scene while level `level` of mode `mode` is played: the briefing
// closed, the robot walking, the countdown running. Every level of both modes, so the
// slowest of each stands out.
void BM_LevelFrame(benchmark::State& state) {
    auto session = playedLevel(state);
    rt::Engine& engine = session->engine();
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"mode", "level"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}})
    ->Unit(benchmark::kMicrosecond);

// The same frame by its steps: the engine's own profile, the mean of each step over the
// last frames in microseconds (steps that took nothing are left out).
void BM_LevelFrameSteps(benchmark::State& state) {
    auto session = playedLevel(state);
    rt::Engine& engine = session->engine();
    engine.profile().setTiming(true);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    const rt::FrameProfile& profile = engine.profile();
    for (size_t i = 0; i < rt::kFrameSteps; ++i) {
        const auto step = static_cast<rt::FrameStep>(i);
        if (profile.mean(step) >= 0.5e-6)
            state.counters[rt::frameStepName(step)] = profile.mean(step) * 1e6;
    }
}
BENCHMARK(BM_LevelFrameSteps)
    ->ArgNames({"mode", "level"})
    ->Args({0, 0})
    ->Args({1, 8})
    ->Unit(benchmark::kMicrosecond);

// What the profile costs a frame, unread (timing off: one test per step) and timed (the
// clock read around each of its ten steps and the frame's closing); compare with
// BM_LevelFrame, which runs unread.
void BM_FrameProfileCost(benchmark::State& state) {
    rt::FrameProfile profile;
    profile.setTiming(state.range(0) != 0);
    for (auto _ : state) {
        rt::FrameProfile::Timer step(profile);
        for (size_t i = 0; i < rt::kFrameSteps; ++i)
            step.next(static_cast<rt::FrameStep>(i));
        step.done();
    }
    benchmark::DoNotOptimize(profile.meanTotal());
}
BENCHMARK(BM_FrameProfileCost)->ArgName("timed")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// "GamePlay" from its file to the live scene: read, built, and opened in the engine (every
// creation and enable reaction run), replacing the level opened before. The load builds the
// scenery of the level to be played: wild 1 (as the benchmark always had it) and wild 9, the
// level with the most objects.
void BM_GamePlayFileToLiveScene(benchmark::State& state) {
    auto session =
        bench::levelSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = game::SessionOptions().contentDir + "/GamePlay.json";
    const rt::SceneFileOptions sceneOptions =
        game::gameSceneOptions(game::LevelChoice::of(session->store()));
    rt::Engine& engine = session->engine();
    for (auto _ : state) {
        std::unique_ptr<rt::Scene> scene = rt::loadSceneFile(path, sceneOptions);
        scene->setBuildIndex(4);
        engine.open(std::move(scene));
    }
}
BENCHMARK(BM_GamePlayFileToLiveScene)
    ->ArgNames({"mode", "level"})
    ->Args({1, 0})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond);

// The view snapshot of a frame while a level is played (the robot walking), written as the
// page gets it: what changed since the frame before. "bytes" is its mean length.
void snapshots(benchmark::State& state, game::ViewSnapshot::Kind kind) {
    auto session = playedLevel(state);
    rt::Engine& engine = session->engine();
    game::ViewSnapshot snapshot;
    double bytes = 0;
    for (auto _ : state) {
        // Each snapshot describes a new frame, as in play. The frame is not timed: the clock
        // is read around the snapshot alone (pausing the benchmark's own timer costs more
        // than a snapshot).
        engine.frame(1.0f / 60.0f);
        const auto start = std::chrono::steady_clock::now();
        const size_t size = snapshot.text(engine, {}, kind).size();
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(size);
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        bytes += static_cast<double>(size);
    }
    state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
void BM_LevelSnapshot(benchmark::State& state) {
    snapshots(state, game::ViewSnapshot::Kind::Changes);
}
// The whole view every frame (what a new reader gets first).
void BM_LevelSnapshotWhole(benchmark::State& state) {
    snapshots(state, game::ViewSnapshot::Kind::Whole);
}
// Every level of both modes, as BM_LevelFrame, to set the snapshot beside the frame.
void snapshotLevels(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->ArgNames({"mode", "level"})
        ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}})
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_LevelSnapshot)->Apply(snapshotLevels);
BENCHMARK(BM_LevelSnapshotWhole)->Apply(snapshotLevels);

}  // namespace
