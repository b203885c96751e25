// A level recorded as it is played and replayed: the same end, and no replay at all on
// content that differs from the recorded one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "game/GameEngine.h"
#include "game/GameSession.h"
#include "game/LevelReplay.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/replay/ContentHash.h"
#include "runtime/ui/Button.h"

namespace {

// A session that records every level it plays, loading the wild level `level` (from 0).
std::unique_ptr<game::GameSession> wildLevelRecorded(int level,
                                                     std::function<void(rt::Replay&&)> finished) {
    game::SessionOptions options;
    options.memoryStore = true;
    options.seed = 7;
    auto session = std::make_unique<game::GameSession>(options);
    session->record(std::move(finished));
    session->store().write(progress_keys::Mode, 1);
    session->store().write(progress_keys::Clevelss, level);
    session->engine().scenes().load(game::kReplayScene);
    return session;
}

// Half a minute of a wild level: the robot walks off and turns while the bot presses on.
rt::Replay recordedWildLevel() {
    std::optional<rt::Replay> replay;
    const auto recorded = wildLevelRecorded(2, [&](rt::Replay&& r) { replay = std::move(r); });
    game::GameSession& session = *recorded;
    for (int i = 0; i < 1800; ++i) {
        // The briefing first, as a player closes it.
        for (const char* close : {"/Canvas/ObjectivePanel/Close", "/Canvas/Chatting/Next"})
            if (rt::Button* b = i % 30 == 0 ? game::findButton(session.engine(), close) : nullptr)
                b->press();
        session.engine().input().setAxis("Vertical", i > 120 ? 1.0f : 0.0f);
        session.engine().input().setAxis("Horizontal", i > 600 ? 0.37f : 0.0f);
        session.engine().frame(i % 7 == 0 ? 0.021f : 1.0f / 60.0f);
    }
    session.finishRecording();
    EXPECT_TRUE(replay.has_value());
    return replay ? *replay : rt::Replay{};
}

TEST(LevelReplay, EndsWhereTheRecordedRunEndedAndNowhereElse) {
    const rt::Replay replay = recordedWildLevel();
    EXPECT_EQ(replay.start.level, "wild 3");
    const std::string content = game::defaultContentDir();
    const game::ReplayResult r =
        game::playReplay(replay, content, rt::contentHash(content), "wild.rpl");
    EXPECT_EQ(r.hash, replay.endHash);
    EXPECT_EQ(r.outcome, replay.outcome);
    EXPECT_EQ(r.frames, 1800u);

    // Without the press that closed the briefing, or turned for the last seconds, the run
    // ends elsewhere.
    rt::Replay unclosed = replay;
    for (rt::ReplayFrame& f : unclosed.frames)
        f.presses.clear();
    rt::Replay turned = replay;
    const auto horizontal = static_cast<uint32_t>(
        std::find(replay.axisNames.begin(), replay.axisNames.end(), "Horizontal") -
        replay.axisNames.begin());
    ASSERT_LT(horizontal, replay.axisNames.size());
    turned.frames[1700].axes.emplace_back(horizontal, -1.0f);
    for (const rt::Replay* other : {&unclosed, &turned})
        EXPECT_NE(game::playReplay(*other, content, rt::contentHash(content), "wild.rpl").hash,
                  replay.endHash);
}

TEST(LevelReplay, AChangedContentFileRefusesTheReplay) {
    const rt::Replay replay = recordedWildLevel();
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / "rescue-replay-content";
    fs::remove_all(copy);
    fs::copy(game::defaultContentDir(), copy, fs::copy_options::recursive);
    std::ofstream(copy / "levels" / "wild2.json", std::ios::app) << "\n";
    try {
        game::playReplay(replay, copy.string(), rt::contentHash(copy.string()), "wild.rpl");
        ADD_FAILURE() << "played on other content";
    } catch (const rt::ReplayError& e) {
        EXPECT_NE(
            std::string(e.what()).find("wild.rpl: recorded with content " + replay.contentHash),
            std::string::npos)
            << e.what();
    }
    fs::remove_all(copy);
}

// Each frame holds what changed in the input since the frame before, once: a value set
// again unchanged is not taken, an axis the input dropped is taken as 0, an axis added
// later by its first value, and the pointer and screen size when they moved.
TEST(LevelReplay, EachFrameHoldsWhatChangedInTheInputOnce) {
    const auto recorded = wildLevelRecorded(0, nullptr);
    game::GameSession& session = *recorded;
    rt::Engine& engine = session.engine();
    rt::Input& input = engine.input();
    input.setAxis("Vertical", 0.5f);
    for (int i = 0; i < 600 && !session.recorder()->recording(); ++i)
        engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(session.recorder()->recording());
    const size_t first = session.recorder()->sofar(engine)->frames.size();

    using Changes = std::vector<std::pair<std::string, float>>;
    struct Step {
        std::function<void()> act;
        Changes axes;
        bool pointer = false;
        bool screen = false;
    };
    const std::vector<Step> steps = {
        {[&] { input.setAxis("Vertical", 0.5f); }, {}},
        {[&] { input.setAxis("Vertical", 0.25f); }, {{"Vertical", 0.25f}}},
        {[&] { input.setAxis("Horizontal", -1.0f); }, {{"Horizontal", -1.0f}}},
        {[] {}, {}},
        {[&] { input.clearAxes(); }, {{"Horizontal", 0.0f}, {"Vertical", 0.0f}}},
        {[&] { input.setAxis("Vertical", 1.0f); }, {{"Vertical", 1.0f}}},
        {[&] {
             input.setPointer({3.0f, 4.0f});
         },
         {},
         true},
        {[&] { input.setScreenSize(390, 844); }, {}, false, true},
        {[&] { input.setScreenSize(390, 844); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        engine.frame(1.0f / 60.0f);
    }
    const rt::Replay replay = *session.recorder()->sofar(engine);
    ASSERT_GE(replay.frames.size(), first + steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const rt::ReplayFrame& f = replay.frames[first + i];
        Changes taken;
        for (const auto& [index, value] : f.axes)
            taken.emplace_back(replay.axisNames[index], value);
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, steps[i].axes) << "step " << i;
        EXPECT_EQ(f.pointer.has_value(), steps[i].pointer) << "step " << i;
        EXPECT_EQ(f.screen.has_value(), steps[i].screen) << "step " << i;
    }
}

}  // namespace
