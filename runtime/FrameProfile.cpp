#include "runtime/FrameProfile.h"

#include <algorithm>
#include <cstdio>

namespace rt {

const char* frameStepName(FrameStep step) {
    switch (step) {
        case FrameStep::Clocks:
            return "clocks";
        case FrameStep::SceneActivation:
            return "scene activation";
        case FrameStep::FirstFrames:
            return "first frames";
        case FrameStep::Physics:
            return "physics";
        case FrameStep::FrameReactions:
            return "frame reactions";
        case FrameStep::Systems:
            return "systems";
        case FrameStep::Scheduled:
            return "routines and calls";
        case FrameStep::AfterFrame:
            return "after-frame reactions";
        case FrameStep::Gui:
            return "interface";
        case FrameStep::Destruction:
            return "destruction";
    }
    return "?";
}

namespace {
double seconds(FrameProfile::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
}  // namespace

void FrameProfile::add(const Steps& steps) {
    // The slot of the frame that leaves the window takes the new one.
    Steps& slot = window_[frames_ % kWindow];
    for (size_t i = 0; i < kFrameSteps; ++i)
        sum_[i] += steps[i] - slot[i];
    slot = steps;
    last_ = steps;
    ++frames_;
}

double FrameProfile::last(FrameStep step) const {
    return seconds(last_[static_cast<size_t>(step)]);
}

double FrameProfile::mean(FrameStep step) const {
    const uint64_t n = std::min<uint64_t>(frames_, kWindow);
    return n == 0 ? 0.0 : seconds(sum_[static_cast<size_t>(step)]) / static_cast<double>(n);
}

double FrameProfile::lastTotal() const {
    double total = 0;
    for (size_t i = 0; i < kFrameSteps; ++i)
        total += last(static_cast<FrameStep>(i));
    return total;
}

double FrameProfile::meanTotal() const {
    double total = 0;
    for (size_t i = 0; i < kFrameSteps; ++i)
        total += mean(static_cast<FrameStep>(i));
    return total;
}

std::string FrameProfile::json() const {
    char number[64];
    auto us = [&](double s) {
        std::snprintf(number, sizeof number, "%.3f", s * 1e6);
        return std::string(number);
    };
    std::string out = "{\"frames\":" + std::to_string(frames_) + ",\"lastUs\":" + us(lastTotal()) +
                      ",\"meanUs\":" + us(meanTotal()) + ",\"steps\":[";
    for (size_t i = 0; i < kFrameSteps; ++i) {
        const auto step = static_cast<FrameStep>(i);
        if (i > 0)
            out += ',';
        out += std::string("{\"name\":\"") + frameStepName(step) +
               "\",\"lastUs\":" + us(last(step)) + ",\"meanUs\":" + us(mean(step)) + "}";
    }
    out += "]}";
    return out;
}

}  // namespace rt
