// The frame's step profile: the last frame's times and the mean over a window of frames
// that slides on, and the engine's frame timing every step.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "runtime/FrameProfile.h"
#include "tests/support/TestEngine.h"

namespace {

using std::chrono::microseconds;
using Steps = rt::FrameProfile::Steps;

// Builds a frame in which physics took the given time, gui 1 µs and the other steps nothing. The
// total is therefore always 1 µs more than physics, which tells a total from a single step.
Steps physicsTook(int us) {
    Steps steps{};
    steps[static_cast<size_t>(rt::FrameStep::Physics)] = microseconds(us);
    steps[static_cast<size_t>(rt::FrameStep::Gui)] = microseconds(1);
    return steps;
}

TEST(FrameProfile, KeepsTheLastFrameAndTheMeanOfTheWindowAsItSlides) {
    rt::FrameProfile profile;
    EXPECT_EQ(profile.mean(rt::FrameStep::Physics), 0.0) << "no frame yet";
    profile.add(physicsTook(10));
    profile.add(physicsTook(30));
    EXPECT_DOUBLE_EQ(profile.last(rt::FrameStep::Physics), 30e-6);
    // The mean covers the frames added so far, (10 + 30) / 2 = 20 µs, while the last total is 30 +
    // 1 = 31 µs.
    EXPECT_DOUBLE_EQ(profile.mean(rt::FrameStep::Physics), 20e-6);
    EXPECT_DOUBLE_EQ(profile.lastTotal(), 31e-6);
    // A whole window of 100 µs frames pushes the first two out.
    for (size_t i = 0; i < rt::FrameProfile::kWindow; ++i)
        profile.add(physicsTook(100));
    EXPECT_NEAR(profile.mean(rt::FrameStep::Physics), 100e-6, 1e-12);
    EXPECT_NEAR(profile.meanTotal(), 101e-6, 1e-12);
    // The frame count is not limited to the window: the two frames pushed out still count.
    EXPECT_EQ(profile.frames(), rt::FrameProfile::kWindow + 2);
}

TEST(FrameProfile, PrintsEveryStepInTheFramesOrder) {
    rt::FrameProfile profile;
    profile.add(physicsTook(12));
    const nlohmann::json j = nlohmann::json::parse(profile.json());
    ASSERT_EQ(j["steps"].size(), rt::kFrameSteps);
    EXPECT_EQ(j["steps"][0]["name"], "clocks");
    EXPECT_EQ(j["steps"][3]["name"], "physics");
    // The JSON gives microseconds, whereas last and mean return seconds.
    EXPECT_DOUBLE_EQ(j["steps"][3]["lastUs"].get<double>(), 12.0);
    // With a single frame the mean is that frame's total, 12 + 1.
    EXPECT_DOUBLE_EQ(j["meanUs"].get<double>(), 13.0);
    EXPECT_EQ(j["frames"], 1);
}

TEST(FrameProfile, TheEngineTimesItsFramesOnceAReaderTurnedTheTimingOn) {
    testing_support::TestEngine t;
    t.frames(3);
    EXPECT_EQ(t->profile().frames(), 0u) << "unread, nothing is timed";
    t->profile().setTiming(true);
    t.frames(3);
    // Only the frames after the switch count; the three before it are not added later.
    EXPECT_EQ(t->profile().frames(), 3u);
    EXPECT_GE(t->profile().lastTotal(), 0.0);
}

}  // namespace
