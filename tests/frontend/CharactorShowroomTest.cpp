/*
 * Exercises the charactor showroom script: opening, browsing, buying, selecting by number and
 * leaving the scene. As with the cars, a test opens a scene, presses buttons by calling the
 * script, lets frames pass and reads the parts, the store, the log and the channel. Here opening
 * already clicks once and sets the controls, the coin label is renewed every frame, and each
 * browse press sends a placement. The last test puts both showrooms into one scene over a store
 * that counts writes, and runs two engines in turn to tell what lasts in the store from what
 * starts again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/QzCars_Selection.h"
#include "frontend/QzCharactor_Selection.h"
#include "game/GameTypes.h"
#include "runtime/ProgressStore.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/frontend/ShowroomScene.h"
#include "tests/support/TestEngine.h"

using frontend_tests::countPlacements;
using frontend_tests::ShowroomParts;
using rt::AdPlacement;

namespace {

// Numbers run from 0 to 4. Number 0 is owned from the start, and 1 to 4 are kept under the keys
// RobotPlayer1 to RobotPlayer4.
constexpr int kCharactors = 5;

class CharactorShowroom : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        frontend_tests::setGameBuildList(*t);
    }
    // A c_no set before this call survives it, so a test can choose the model that opens. The
    // store also carries over between calls unless the test clears it.
    QzCharactor_Selection& open(int models = kCharactors) {
        auto s = std::make_unique<rt::Scene>("vehicleSelection", 2);
        QzCharactor_Selection& c = frontend_tests::buildCharactorShowroom(*s, p, models);
        t.open(std::move(s));
        t.frames(1);
        return c;
    }

    testing_support::TestEngine t;
    ShowroomParts p;
};

TEST_F(CharactorShowroom, OpeningShowsTheChosenModelSetsTheControlsAndClicksOnce) {
    t.store.write("Coins", 42);
    QzCharactor_Selection::c_no = 2;
    open();
    EXPECT_TRUE(p.holder->activeSelf());
    EXPECT_EQ(p.shownModels(), std::vector<int>{2});
    EXPECT_EQ(p.cash->text(), " 42");
    EXPECT_TRUE(p.lockedState("20,000"));
    // This click comes from opening itself, so click totals in this fixture start at 1.
    EXPECT_EQ(p.click->timesPlayed(), 1);
    EXPECT_EQ(t.store.read("Reward"), 1);
}

TEST_F(CharactorShowroom, TheCoinLabelFollowsTheStoreEveryFrame) {
    open();
    EXPECT_EQ(p.cash->text(), " 0");
    t.store.write("Coins", 5000);  // paid by some other script
    // No method of the script is called here; a passing frame alone has to bring the label up to
    // date.
    t.frames(1);
    EXPECT_EQ(p.cash->text(), " 5000");
}

TEST_F(CharactorShowroom, PurchasesNeedAtLeastThePriceAndBuyOnlyTheCharactorOnShow) {
    struct Case {
        int32_t charactor;
        int32_t coins;
        bool bought;
    };
    // Indexed by charactor number. The 0 in front is never charged, because number 0 cannot be
    // bought.
    const int32_t prices[] = {0, 15000, 20000, 25000, 30000};
    for (Case c :
         {Case{3, 25000, true}, Case{3, 24999, false}, Case{4, 30000, true}, Case{4, 29999, false},
          Case{1, 15000, true}, Case{2, 20000, true}, Case{0, 99999, false}}) {
        SCOPED_TRACE(testing::Message() << "charactor " << c.charactor << " coins " << c.coins);
        // Without this, a charactor bought in an earlier case would still be owned and the key
        // checks below would fail.
        t.store.clear();
        t.store.write("Coins", c.coins);
        QzCharactor_Selection& ch = open();
        ch.Select_Charactor(c.charactor);
        ch.buy_Charactors();
        EXPECT_EQ(p.purchased->activeSelf(), c.bought);
        EXPECT_EQ(p.lowCash->activeSelf(), !c.bought);
        const int32_t left = c.bought ? c.coins - prices[c.charactor] : c.coins;
        EXPECT_EQ(t.store.read("Coins"), left);
        // All four keys are read, so a purchase that marks a neighbour is caught: after buying 3,
        // RobotPlayer3 must be 1 and the other three 0.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(t.store.read("RobotPlayer" + std::to_string(k)),
                      c.bought && k == c.charactor ? 1 : 0)
                << "RobotPlayer" << k;
        }
        if (c.bought) {
            EXPECT_TRUE(p.ownedState());
            EXPECT_EQ(p.cash->text(), " " + std::to_string(left));
        }
        // Three seconds is how long a notice stays up, so neither may be left when the next case
        // begins.
        t.seconds(3.0);
        EXPECT_FALSE(p.purchased->activeSelf() || p.lowCash->activeSelf());
    }
}

TEST_F(CharactorShowroom, ASecondBuyPressHasItsNoticeHiddenByTheFirstPressesTextoff) {
    // Exactly the price of charactor 1, so the second press finds 0 coins and raises the low-cash
    // notice.
    t.store.write("Coins", 15000);
    QzCharactor_Selection& ch = open();
    ch.Select_Charactor(1);
    ch.buy_Charactors();
    EXPECT_TRUE(p.purchased->activeSelf());
    t.seconds(2.0);
    ch.buy_Charactors();  // nothing left
    EXPECT_TRUE(p.lowCash->activeSelf());
    // This is three seconds after the first press. Its hide step closes both notices, so the
    // second one lasts only a second.
    t.seconds(1.0);
    EXPECT_FALSE(p.lowCash->activeSelf());
    EXPECT_FALSE(p.purchased->activeSelf());
    EXPECT_EQ(t.store.read("Coins"), 0);
}

// The two ends differ: Previous from 0 goes to 3, while Next goes on to 4 before it returns to 0.
// Both wraps take effect inside the call.
TEST_F(CharactorShowroom, WrapsHappenAtOnceAndEveryPressSendsOneLevelChoice) {
    QzCharactor_Selection& ch = open();
    ch.PreviousModleBtn();
    EXPECT_EQ(QzCharactor_Selection::c_no, 3);
    EXPECT_EQ(p.shownModels(), std::vector<int>{3});
    EXPECT_TRUE(p.lockedState("25,000"));
    EXPECT_TRUE(t->log().contains("Prev Charactor no3"));
    EXPECT_EQ(countPlacements(t.channel, AdPlacement::LevelChoose), 1u);

    ch.NextModleBtn();
    // The step from 3 to 4 waits for a frame; without it the next press would still start from 3
    // and would not wrap.
    t.frames(1);
    ASSERT_EQ(QzCharactor_Selection::c_no, 4);
    ch.NextModleBtn();
    EXPECT_EQ(QzCharactor_Selection::c_no, 0);
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    EXPECT_TRUE(p.ownedState());
    EXPECT_TRUE(t->log().contains("Next Charactor no0"));
    // Three presses give three placements, whether they wrap or wait, and opening the scene sends
    // none.
    EXPECT_EQ(countPlacements(t.channel, AdPlacement::LevelChoose), 3u);
    EXPECT_EQ(p.click->timesPlayed(), 1 + 3);
}

TEST_F(CharactorShowroom, BrowseStepsWaitAndShowTheOldModelOnlyGoingForwards) {
    QzCharactor_Selection& ch = open();
    ch.NextModleBtn();
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    t.frames(1);
    EXPECT_EQ(QzCharactor_Selection::c_no, 1);
    EXPECT_EQ(p.shownModels(), std::vector<int>{1});
    EXPECT_TRUE(p.lockedState("15,000"));
    EXPECT_TRUE(t->log().contains("NextCharactor Charactor no IEnumerator1"));

    ch.PreviousModleBtn();
    // A backward press hides the old model at once, whereas the forward press above left model 0
    // up until the step ran.
    EXPECT_TRUE(p.shownModels().empty());
    t.frames(1);
    EXPECT_EQ(QzCharactor_Selection::c_no, 0);
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    EXPECT_TRUE(p.ownedState());
    EXPECT_TRUE(t->log().contains("Prev Charactor no IEnumerator0"));
}

// Both presses of a case see the starting number, as c_no moves only when a frame runs. From 3,
// two Next steps go 3, 4, 0; from 1, two Previous steps go 1, 0, 3. The waiting step must
// therefore wrap by itself, and no case may log an error.
TEST_F(CharactorShowroom, TwoPressesWithinOneWaitStayInsideTheModels) {
    struct Case {
        int32_t from;
        bool next;
        int32_t to;
    };
    for (Case c : {Case{3, true, 0}, Case{2, true, 4}, Case{1, false, 3}, Case{4, false, 2}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.next ? " next" : " previous"));
        QzCharactor_Selection::c_no = c.from;
        QzCharactor_Selection& ch = open();
        for (int i = 0; i < 2; ++i)
            c.next ? ch.NextModleBtn() : ch.PreviousModleBtn();
        t.frames(2);
        EXPECT_EQ(QzCharactor_Selection::c_no, c.to);
        EXPECT_EQ(p.shownModels(), std::vector<int>{c.to});
        EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
    }
}

TEST_F(CharactorShowroom, SelectingAnOwnedCharactorShowsTheOwnedStateAlsoForTheFifth) {
    t.store.write("RobotPlayer3", 1);
    t.store.write("RobotPlayer4", 1);
    t.store.write("Coins", 30000);
    QzCharactor_Selection& ch = open();
    ch.Select_Charactor(2);
    ASSERT_TRUE(p.lockedState("20,000"));
    ch.Select_Charactor(3);
    EXPECT_TRUE(p.ownedState());
    // Returns to a locked charactor, so that the owned state below must be set by selecting 4.
    ch.Select_Charactor(2);
    ch.Select_Charactor(4);
    EXPECT_TRUE(p.ownedState());
    // Selecting by number changes c_no and the controls but leaves the model that was on show.
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    // A number outside the characters leaves the controls alone.
    ch.Select_Charactor(9);
    EXPECT_TRUE(p.ownedState());
    // 30000 would pay for any charactor, so the unchanged sum shows that selecting never buys.
    EXPECT_EQ(t.store.read("Coins"), 30000);
}

TEST_F(CharactorShowroom, LeavingTheSceneWithTheHolderGoneOrUnsetLogsZm) {
    for (bool unset : {false, true}) {
        SCOPED_TRACE(unset);
        // Each case must log the line exactly once, so lines from the case before are dropped.
        t->log().clear();
        QzCharactor_Selection& ch = open();
        if (unset)
            ch.CharactorsPrefebs = nullptr;
        t.open(std::make_unique<rt::Scene>("LEVEL", 3));
        EXPECT_EQ(t->log().count("zm"), 1u);
        EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
    }
}

TEST_F(CharactorShowroom, HidingThePanelHidesTheHolderAndTheModel) {
    QzCharactor_Selection::c_no = 3;
    open();
    p.panel->setActive(false);
    EXPECT_FALSE(p.holder->activeSelf());
    EXPECT_TRUE(p.shownModels().empty());
    // The holder still exists when only the panel is hidden, so the script hides it and does not
    // log that it is missing.
    EXPECT_FALSE(t->log().contains("zm"));
    p.panel->setActive(true);
    EXPECT_EQ(p.shownModels(), std::vector<int>{3});
}

// A store that counts writes per key.
class CountingStore final : public rt::ProgressStore {
  public:
    int32_t read(std::string_view key, int32_t fallback) override {
        return inner.read(key, fallback);
    }
    void write(std::string_view key, int32_t value) override {
        // A key gets its count of 0 on first use, so a key that was never written reads as 0
        // writes.
        ++writes[std::string(key)];
        inner.write(key, value);
    }
    // Clears the values only; the write counts stay.
    void clear() override { inner.clear(); }
    rt::MemoryProgressStore inner;
    std::map<std::string, int> writes;
};

// Both showrooms of the selection scene, on a store that counts writes, over two runs.
TEST(Showrooms, RewardIsWrittenOnceAndARestartResetsTheChoiceButNotOwnership) {
    game::registerGameTypes();
    // Declared ahead of both engines, which receive their addresses, so the store, channel and
    // platform outlive each engine.
    CountingStore store;
    rt::InProcessChannel channel;
    rt::HeadlessPlatform platform;
    // Exactly 20000 for car 2 plus 15000 for charactor 1. Both showrooms spend from the same Coins
    // key.
    store.write("Coins", 35000);
    ShowroomParts cars, chars;
    auto openBoth = [&](rt::Engine& e) {
        auto s = std::make_unique<rt::Scene>("vehicleSelection", 2);
        QzCars_Selection& carScript = frontend_tests::buildCarShowroom(*s, cars);
        QzCharactor_Selection& charScript = frontend_tests::buildCharactorShowroom(*s, chars);
        e.open(std::move(s));
        e.frame(testing_support::kFrame);
        return std::pair<QzCars_Selection*, QzCharactor_Selection*>(&carScript, &charScript);
    };

    {
        rt::Engine e(rt::EngineServices{&store, &channel, &platform, 1});
        auto [carScript, charScript] = openBoth(e);
        // Either showroom writes Reward when opened alone; opened together, they must still write
        // it only once.
        EXPECT_EQ(store.writes["Reward"], 1);
        carScript->Select_Car(2);
        carScript->buy_Cars();
        charScript->Select_Charactor(1);
        charScript->buy_Charactors();
        ASSERT_EQ(store.read("Car2", 0), 1);
        ASSERT_EQ(store.read("RobotPlayer1", 0), 1);
    }
    {
        rt::Engine e(rt::EngineServices{&store, &channel, &platform, 1});
        // The first run left these at 2 and 1. They are back at 0 before any scene opens, so it is
        // the new engine that resets them.
        EXPECT_EQ(QzCars_Selection::c_no, 0);
        EXPECT_EQ(QzCharactor_Selection::c_no, 0);
        auto [carScript, charScript] = openBoth(e);
        // The count covers both runs: the second finds Reward in the store and does not write it
        // again.
        EXPECT_EQ(store.writes["Reward"], 1);
        carScript->Select_Car(2);
        charScript->Select_Charactor(1);
        EXPECT_TRUE(cars.ownedState());
        EXPECT_TRUE(chars.ownedState());
    }
}

}  // namespace
