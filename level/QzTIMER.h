#pragma once
// The level's countdown: takes the level's allowance in whole seconds, takes one second
// away per second of game time while the countdown runs, shows the time left as minutes
// and seconds, and raises the failure request when the time is used up.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Script.h"
#include "runtime/ui/Label.h"

class QzTIMER final : public rt::Script {
    RT_TYPE(QzTIMER)
  public:
    std::vector<int32_t> play_time;  // allowance in seconds per level index
    rt::Label* timetext = nullptr;
    // True while the countdown runs, false while it is frozen (process-wide; the briefing,
    // the pause button and the wins switch it).
    static bool ispause;

    static void registerType();

    rt::Routine LoseTime();

    void onFirstFrame() override;
    void onFrame() override;

    // Whole seconds left on the countdown (0 or less once it ran out).
    int32_t secondsLeft() const { return PT; }
    static std::string clockText(float seconds);

  private:
    int32_t PT = 0;   // seconds left
    float TL = 0.0f;  // the per-frame working copy of PT
    bool reportedNoLabel_ = false;
};
