#pragma once
// The time each step of the engine's frame took (the steps of Engine::frame, in its order):
// the last frame's and the mean over the last `kWindow` frames, for the benchmarks and the
// page's bench to print. Timing starts when a reader asks for it (setTiming): until then a
// frame pays one test per step, and nothing is timed.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

enum class FrameStep : uint8_t {
    Clocks,
    SceneActivation,
    FirstFrames,
    Physics,
    FrameReactions,
    Systems,
    Scheduled,  // routines, delayed calls, the channel package's answers
    AfterFrame,
    Gui,
    Destruction,
};
inline constexpr size_t kFrameSteps = 10;

// The step's name as the profile prints it ("physics", "frame reactions").
const char* frameStepName(FrameStep step);

class FrameProfile {
  public:
    static constexpr size_t kWindow = 120;  // frames in the mean: two seconds at 60 per second
    using Clock = std::chrono::steady_clock;
    using Steps = std::array<Clock::duration, kFrameSteps>;

    // Times one frame: each call of `next` ends the step that ran since the call before
    // (or since the frame began); `done` closes the frame.
    class Timer {
      public:
        explicit Timer(FrameProfile& profile) : profile_(profile), on_(profile.timing_) {
            if (on_)
                at_ = Clock::now();
        }
        void next(FrameStep step) {
            if (!on_)
                return;
            const Clock::time_point now = Clock::now();
            steps_[static_cast<size_t>(step)] = now - at_;
            at_ = now;
        }
        void done() {
            if (on_)
                profile_.add(steps_);
        }

      private:
        FrameProfile& profile_;
        bool on_;
        Clock::time_point at_{};
        Steps steps_{};
    };

    // Whether the frames are timed (off until a reader turns it on).
    void setTiming(bool on) { timing_ = on; }
    bool timing() const { return timing_; }
    // One frame's steps, timed.
    void add(const Steps& steps);

    // Seconds the step took in the last frame, and on average over the window.
    double last(FrameStep step) const;
    double mean(FrameStep step) const;
    double lastTotal() const;
    double meanTotal() const;
    // Frames timed so far (the mean is over the last min(frames, kWindow)).
    uint64_t frames() const { return frames_; }

    // {"frames": n, "lastUs": t, "meanUs": t, "steps": [{"name": ..., "lastUs": t,
    // "meanUs": t}, ...]}: microseconds, in the frame's order.
    std::string json() const;

  private:
    Steps last_{};
    Steps sum_{};
    std::array<Steps, kWindow> window_{};
    uint64_t frames_ = 0;
    bool timing_ = false;
};

}  // namespace rt
