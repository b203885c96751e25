#pragma once
// Game time: real frame time, clamped to a maximum step, times the process-wide game-time
// scale. The scale survives scene loads; 0 freezes waits, routines, delayed calls and
// physics. Unscaled real time runs on regardless.
#include <cstdint>

namespace rt {

struct GameTime {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 17;

    // Frame time in game seconds; inside a physics step the fixed step time.
    float deltaTime() const { return inPhysicsStep ? fixedDeltaTime : frameDelta; }
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;          // game seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    uint64_t frameCount = 0;

    float frameDelta = 0.0f;
    bool inPhysicsStep = false;
    double physicsAccumulator = 0.0;
};

}  // namespace rt
