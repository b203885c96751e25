#pragma once
// A headless engine with an in-memory store, the in-process channel package and the
// headless platform, for tests. Frames run at a fixed 1/60 s unless a test says otherwise.
#include <memory>
#include <string>

#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/Platform.h"
#include "runtime/ProgressStore.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/Scene.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

struct TestEngine {
    rt::MemoryProgressStore store;
    rt::InProcessChannel channel;
    rt::HeadlessPlatform platform;
    std::unique_ptr<rt::Engine> engine;

    explicit TestEngine(uint64_t seed = 1) {
        rt::registerRuntimeTypes();
        engine =
            std::make_unique<rt::Engine>(rt::EngineServices{&store, &channel, &platform, seed});
    }
    rt::Engine& operator*() { return *engine; }
    rt::Engine* operator->() { return engine.get(); }

    // Runs the scene; its reactions start with the next frame.
    rt::Scene& open(std::unique_ptr<rt::Scene> scene) {
        rt::Scene& s = *scene;
        engine->open(std::move(scene));
        return s;
    }
    void frames(int n, float dt = kFrame) { engine->runFrames(n, dt); }
    // Frames of 1/60 s for `seconds` of real time.
    void seconds(double s, float dt = kFrame) { engine->runFor(s, dt); }
};

}  // namespace testing_support
