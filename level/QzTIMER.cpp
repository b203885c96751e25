#include "level/QzTIMER.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "level/QzGAME_MANAGER.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

bool QzTIMER::ispause = true;

// "m:ss": whole minutes without a leading zero, the remaining seconds with at least two
// digits, rounded half away from zero, a minus sign in front of them.
std::string QzTIMER::clockText(float seconds) {
    const int32_t minutes = static_cast<int32_t>(seconds) / 60;
    const long rest = std::lround(std::fmod(seconds, 60.0f));
    return fmt::format("{}:{}{:02}", minutes, rest < 0 ? "-" : "", std::labs(rest));
}

void QzTIMER::onFirstFrame() {
    ispause = true;
    engine().platform().keepDisplayAwake();
    // The allowance comes from the mode-1 current level in both modes.
    const int32_t level = store().read(progress_keys::Clevelss);
    if (const int32_t* allowance = rt::refs::value(*this, play_time, level))
        PT = *allowance;
    startRoutine("LoseTime");
}

rt::Routine QzTIMER::LoseTime() {
    // Freezing skips the subtraction but keeps the once-a-second beat.
    for (;;) {
        co_await rt::waitSeconds(1.0f);
        if (ispause)
            PT -= 1;
    }
}

void QzTIMER::onFrame() {
    TL = static_cast<float>(PT);
    if (timetext) {
        timetext->setText(clockText(TL));
    } else if (!reportedNoLabel_) {
        // Reported once: the countdown runs on without showing the time left.
        reportedNoLabel_ = true;
        rt::refs::required(*this, timetext);
    }
    TL = TL * rt::clamp01(TL);
    if (ispause && TL <= 0.0f) {
        stopRoutine("LoseTime");
        QzGAME_MANAGER::isGameFail = true;
        ispause = false;
    }
}

void QzTIMER::registerType() {
    rt::TypeRegistry::global()
        .add<QzTIMER>()
        .field("play_time", &QzTIMER::play_time)
        .field("PT", &QzTIMER::PT)
        .field("TL", &QzTIMER::TL)
        .field("timetext", &QzTIMER::timetext)
        .staticField("ispause", &QzTIMER::ispause)
        .routine("LoseTime", &QzTIMER::LoseTime);
}
