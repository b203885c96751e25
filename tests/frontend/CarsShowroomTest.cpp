/*
 * Exercises the car showroom script inside a test engine and checks what is on show, what is
 * stored and how often the click plays. The fixture's open() builds a scene, keeps the script it
 * gets back and runs one frame, so that button presses come after start-up. The tests then call
 * the script's button methods directly, advance frames or seconds where a step waits, and read the
 * scene parts, the progress store and the log. The number on show is the static c_no, which a test
 * may set before open() and which opening a scene leaves as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/QzCars_Selection.h"
#include "game/GameTypes.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/frontend/ShowroomScene.h"
#include "tests/support/TestEngine.h"

using frontend_tests::ShowroomParts;

namespace {

// GoogleTest builds a new fixture for each test, so the engine, its store and the parts start
// afresh. Tests that leave c_no alone count on it being 0 when they open the scene.
class CarsShowroom : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        frontend_tests::setGameBuildList(*t);
    }
    // The script reference is taken before the scene moves into the engine. Each call puts up a
    // new scene with a new script, so a loop must use the reference from its latest call; p then
    // describes that scene.
    QzCars_Selection& open() {
        auto s = std::make_unique<rt::Scene>("vehicleSelection", 2);
        QzCars_Selection& c = frontend_tests::buildCarShowroom(*s, p);
        t.open(std::move(s));
        t.frames(1);
        return c;
    }

    testing_support::TestEngine t;
    ShowroomParts p;
};

TEST_F(CarsShowroom, OpeningShowsTheHolderTheChosenModelAndTheCoinsWithoutAClick) {
    t.store.write("Coins", 15000);
    QzCars_Selection::c_no = 1;
    open();
    EXPECT_TRUE(p.holder->activeSelf());
    EXPECT_EQ(p.shownModels(), std::vector<int>{1});
    EXPECT_EQ(p.cash->text(), "$ 15000");
    EXPECT_EQ(t.store.read("Reward"), 1);
    EXPECT_EQ(p.click->timesPlayed(), 0);
    // The controls are refreshed only when the panel is selected.
    EXPECT_EQ(p.price->text(), "?");
}

// Each price is tried exactly and one coin short: 15000 buys car 1 and leaves 0, while 14999 buys
// nothing and raises the low-cash notice. Car 0 is refused even with 50000 coins, and its case
// checks that Car1 stays unwritten.
TEST_F(CarsShowroom, PurchasesNeedAtLeastThePrice) {
    struct Case {
        int32_t car;
        int32_t coins;
        bool bought;
        const char* key;
    };
    for (Case c : {Case{1, 15000, true, "Car1"}, Case{1, 14999, false, "Car1"},
                   Case{2, 20000, true, "Car2"}, Case{2, 19999, false, "Car2"},
                   Case{2, 45000, true, "Car2"}, Case{0, 50000, false, "Car1"}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " coins " << c.coins);
        // The engine and store serve all the cases, so ownership bought in an earlier one has to
        // be cleared.
        t.store.clear();
        t.store.write("Coins", c.coins);
        QzCars_Selection& cars = open();
        cars.Select_Car(c.car);
        // Counted after Select_Car, which clicks too, so the difference below belongs to buy_Cars
        // alone.
        const int clicks = p.click->timesPlayed();
        cars.buy_Cars();
        EXPECT_EQ(p.click->timesPlayed(), clicks + 1);
        EXPECT_EQ(p.purchased->activeSelf(), c.bought);
        EXPECT_EQ(p.lowCash->activeSelf(), !c.bought);
        // Car 0 falls into the 20000 branch as well, but the price is used only in cases that buy.
        const int32_t price = c.car == 1 ? 15000 : 20000;
        EXPECT_EQ(t.store.read("Coins"), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(t.store.read(c.key), c.bought ? 1 : 0);
        if (c.bought) {
            EXPECT_TRUE(p.ownedState());
            EXPECT_EQ(p.cash->text(), "$ " + std::to_string(c.coins - price));
        }
        t.seconds(3.0);
        EXPECT_FALSE(p.purchased->activeSelf() || p.lowCash->activeSelf());
    }
}

// A press that goes past an end changes c_no inside the call, with no frame needed: 0 goes back to
// 2, and 2 goes on to 0.
TEST_F(CarsShowroom, WrapsHappenAtOnce) {
    QzCars_Selection& cars = open();
    cars.PreviousModleBtn();
    EXPECT_EQ(QzCars_Selection::c_no, 2);
    EXPECT_EQ(p.shownModels(), std::vector<int>{2});
    EXPECT_TRUE(p.lockedState("$20,000"));
    EXPECT_TRUE(t->log().contains("Prev Car no2"));

    cars.NextModleBtn();
    EXPECT_EQ(QzCars_Selection::c_no, 0);
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    EXPECT_TRUE(p.ownedState());
    EXPECT_TRUE(t->log().contains("Next Car no0"));
    EXPECT_EQ(p.click->timesPlayed(), 2);
}

TEST_F(CarsShowroom, BrowseStepsWaitAndShowTheOldModelOnlyGoingForwards) {
    // Owning car 2 but not car 1 makes the controls change at each step, so a state left over from
    // the step before would be noticed.
    t.store.write("Car2", 1);
    QzCars_Selection& cars = open();
    cars.NextModleBtn();
    EXPECT_EQ(p.click->timesPlayed(), 1);  // the click does not wait
    EXPECT_EQ(QzCars_Selection::c_no, 0);
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    t.frames(1);
    EXPECT_EQ(QzCars_Selection::c_no, 1);
    EXPECT_EQ(p.shownModels(), std::vector<int>{1});
    EXPECT_TRUE(p.lockedState("$15,000"));
    EXPECT_TRUE(t->log().contains("NextCar Car no IEnumerator1"));

    cars.NextModleBtn();
    t.frames(1);
    ASSERT_EQ(QzCars_Selection::c_no, 2);
    EXPECT_TRUE(p.ownedState());

    cars.PreviousModleBtn();
    // Going backwards hides the old model at the press, so nothing is on show until the waiting
    // step has run.
    EXPECT_TRUE(p.shownModels().empty());
    EXPECT_EQ(QzCars_Selection::c_no, 2);
    t.frames(1);
    EXPECT_EQ(QzCars_Selection::c_no, 1);
    EXPECT_EQ(p.shownModels(), std::vector<int>{1});
    EXPECT_TRUE(t->log().contains("Prev Car no IEnumerator1"));

    cars.PreviousModleBtn();
    t.frames(1);
    EXPECT_EQ(QzCars_Selection::c_no, 0);
    EXPECT_TRUE(p.ownedState());
}

// The first press leaves c_no unchanged until a frame runs, so the second press sees the same
// number. From 1, neither Next press counts as a wrap, yet two plain steps would give 1, 2, 3; the
// limit must therefore also hold when the waiting step runs, which gives 0.
TEST_F(CarsShowroom, TwoPressesWithinOneWaitStayInsideTheModels) {
    struct Case {
        int32_t from;
        bool next;
        int32_t to;
    };
    for (Case c : {Case{1, true, 0}, Case{0, true, 2}, Case{1, false, 2}, Case{2, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.next ? " next" : " previous"));
        QzCars_Selection::c_no = c.from;
        QzCars_Selection& cars = open();
        for (int i = 0; i < 2; ++i)
            c.next ? cars.NextModleBtn() : cars.PreviousModleBtn();
        t.frames(2);
        EXPECT_EQ(QzCars_Selection::c_no, c.to);
        EXPECT_EQ(p.shownModels(), std::vector<int>{c.to});
        EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
    }
}

TEST_F(CarsShowroom, ASecondBuyPressHasItsNoticeHiddenByTheFirstPressesTextoff) {
    t.store.write("Coins", 16000);
    QzCars_Selection& cars = open();
    cars.Select_Car(1);
    cars.buy_Cars();
    t.seconds(2.0);
    cars.buy_Cars();  // 1000 coins left: too few
    EXPECT_TRUE(p.lowCash->activeSelf());
    // The first press hides both notices three seconds after it, whichever is up by then. The
    // low-cash notice came up at second 2, so it is gone at second 3 after only one second.
    t.seconds(1.0);
    EXPECT_FALSE(p.lowCash->activeSelf());
    EXPECT_FALSE(p.purchased->activeSelf());
    EXPECT_EQ(t.store.read("Coins"), 1000);
}

TEST_F(CarsShowroom, BrowsingHidesAShownPurchaseNoticeAtOnce) {
    // 40000 pays for car 1 and leaves 25000, enough for car 2 at 20000, so a purchase notice is up
    // before each of the two browse presses.
    t.store.write("Coins", 40000);
    QzCars_Selection& cars = open();
    cars.Select_Car(1);
    cars.buy_Cars();
    cars.NextModleBtn();
    EXPECT_FALSE(p.purchased->activeSelf());
    t.frames(1);
    cars.buy_Cars();
    cars.PreviousModleBtn();
    EXPECT_FALSE(p.purchased->activeSelf());
}

TEST_F(CarsShowroom, SelectingByNumberSetsTheControlsButNotTheModels) {
    t.store.write("Car1", 1);
    QzCars_Selection& cars = open();
    cars.Select_Car(2);
    EXPECT_EQ(QzCars_Selection::c_no, 2);
    EXPECT_TRUE(p.lockedState("$20,000"));
    EXPECT_EQ(p.shownModels(), std::vector<int>{0});
    cars.Select_Car(1);
    EXPECT_TRUE(p.ownedState());
    // Going back to a locked car first means the owned state seen next must come from
    // Select_Car(0) and not from car 1.
    cars.Select_Car(2);
    cars.Select_Car(0);
    EXPECT_TRUE(p.ownedState());
    // Four selections give four clicks, so opening the scene adds none.
    EXPECT_EQ(p.click->timesPlayed(), 4);

    // Selecting the panel shows the holder and the rule for the number on show.
    p.holder->setActive(false);
    cars.Select_Car(2);
    cars.Cars_Selected();
    EXPECT_TRUE(p.holder->activeSelf());
    EXPECT_TRUE(p.lockedState("$20,000"));
}

// c_no outlives the hidden panel, and showing the panel again puts up the model for that number.
TEST_F(CarsShowroom, HidingAndShowingThePanelKeepsTheVehicle) {
    QzCars_Selection& cars = open();
    cars.NextModleBtn();
    t.frames(1);
    p.panel->setActive(false);
    EXPECT_FALSE(p.holder->activeSelf());
    EXPECT_TRUE(p.shownModels().empty());
    p.panel->setActive(true);
    EXPECT_TRUE(p.holder->activeSelf());
    EXPECT_EQ(p.shownModels(), std::vector<int>{1});
}

TEST_F(CarsShowroom, LeavingTheSceneWithTheHolderAlreadyGoneIsTolerated) {
    open();
    t.open(std::make_unique<rt::Scene>("LEVEL", 3));
    // The script logs this when it is switched off and finds no holder to hide.
    EXPECT_TRUE(t->log().contains("zm"));
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(CarsShowroom, AMissingClickSoundIsAConfigurationError) {
    QzCars_Selection& cars = open();
    // Switching the sound's object off is enough for the script to report it as missing.
    p.click->gameObject()->setActive(false);
    cars.Select_Car(0);
    std::vector<std::string> errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("QzCars_Selection"), std::string::npos);
    EXPECT_NE(errors[0].find("ButtonClickSound"), std::string::npos);
}

}  // namespace
