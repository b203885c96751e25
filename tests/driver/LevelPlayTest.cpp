// The designed levels played through the real game by the demo's bot: the world has an edge
// that holds whatever drives or flies at it, and the clock matters.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/Demo.h"

namespace {

game::SessionOptions memoryRun() {
    game::SessionOptions o;
    o.memoryStore = true;
    return o;
}

// The robot walks, the ambulance drives and flies, straight at every side of every level:
// the edge holds them all (no safety net needed) and nothing falls through the world.
TEST(LevelPlay, NothingLeavesALevelByWalkingDrivingOrFlyingStraightOut) {
    std::ostringstream out;
    std::vector<std::string> escapes;
    const auto results = driver::runOutAndBack(memoryRun(), out, escapes, false);
    EXPECT_EQ(results.size(), 20u);
    EXPECT_TRUE(escapes.empty()) << ::testing::PrintToString(escapes);
}

TEST(LevelPlay, EveryLevelIsStillWonAfterWalkingToItsEdges) {
    std::ostringstream out;
    std::vector<std::string> escapes;
    const auto results = driver::runOutAndBack(memoryRun(), out, escapes, true);
    EXPECT_TRUE(escapes.empty()) << ::testing::PrintToString(escapes);
    ASSERT_EQ(results.size(), 20u);
    for (const auto& r : results)
        EXPECT_EQ(r.result, "won")
            << r.place << " (mode " << r.mode << ", level " << r.level << ")";
}

// A player who walks a detour half as long again as the way, drives that much slower and
// never flies runs out of time in the last two levels of each set. (The levels before them
// are tuned for the human-like player, who loses them for other reasons: water beside the
// way, landings, a thumb that drifts.)
TEST(LevelPlay, AWanderingPlayerLosesTheHarderLevels) {
    std::vector<std::pair<int, int>> harder;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 8; level < 10; ++level)
            harder.emplace_back(mode, level);
    std::ostringstream out;
    const auto results = driver::runDetour(memoryRun(), out, 1.5f, harder);
    ASSERT_EQ(results.size(), harder.size());
    for (const auto& r : results)
        EXPECT_NE(r.result, "won") << r.place << " was won with " << r.left << " s left";
}

}  // namespace
