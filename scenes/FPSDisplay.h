#pragma once
// A frame-time and frame-rate line in the top left corner, from the real frame time
// (smoothed), so it keeps running while the game is paused.
#include <string>

#include "runtime/Script.h"

class FPSDisplay : public rt::Script {
    RT_TYPE(FPSDisplay)
  public:
    void onFrame() override;
    void onGui() override;
    static void registerType();

    float smoothedFrameTime() const { return deltaTime; }
    // "16.7 ms (60 fps)": milliseconds with one decimal, frames per second whole, both
    // rounded half away from zero.
    static std::string text(float frameSeconds);

  private:
    float deltaTime = 0.0f;  // smoothed real frame time, seconds
};
