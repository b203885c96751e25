#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameSession.h"
#include "runtime/Scene.h"

namespace {

// Leaving a scene of N top-level objects: the teardown (every object disabled and destroyed,
// root after root) and freeing them. Linear in N: the time per object stays flat from a
// thousand objects to a million.
void BM_LeaveSceneOfRoots(benchmark::State& state) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    rt::Engine& engine = session.engine();
    const auto roots = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<rt::Scene>("Big");
        for (size_t i = 0; i < roots; ++i)
            scene->createObject("Root");
        engine.open(std::move(scene));
        state.ResumeTiming();
        engine.open(std::make_unique<rt::Scene>("Empty"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LeaveSceneOfRoots)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
