#include <benchmark/benchmark.h>

#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Script.h"

namespace {

// A script that runs a routine waiting one frame at a time, and counts its frames.
class Ticker : public rt::Script {
    RT_TYPE(Ticker)
  public:
    int frames = 0;
    void onFirstFrame() override { startRoutine(loop(), "loop"); }
    void onFrame() override { ++frames; }
    rt::Routine loop() {
        for (;;)
            co_await rt::nextFrame();
    }
};

// One frame of a scene of 10,000 objects, 1,000 of which carry a script with a routine.
void BM_FrameOf10kObjects1kRoutines(benchmark::State& state) {
    rt::registerRuntimeTypes();
    rt::TypeRegistry::global().add<Ticker>();
    rt::MemoryProgressStore store;
    rt::InProcessChannel channel;
    rt::HeadlessPlatform platform;
    rt::Engine engine({&store, &channel, &platform, 1});
    auto scene = std::make_unique<rt::Scene>("bench");
    for (int i = 0; i < 100; ++i) {
        auto& root = scene->createObject("Root" + std::to_string(i));
        for (int k = 0; k < 99; ++k) {
            auto& o = scene->createObject("O" + std::to_string(k), &root);
            if (k % 10 == 0)
                o.addComponent<Ticker>();
        }
    }
    engine.open(std::move(scene));
    engine.frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    state.counters["objects"] = 10000;
    state.counters["scripts"] = 1000;
}
BENCHMARK(BM_FrameOf10kObjects1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
