// The rescue volumes (pick-up and delivery, in both scripts), the warning volume and the
// water.
#include <gtest/gtest.h>

#include "frontend/QzCharactor_Selection.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzTIMER.h"
#include "level/ZMtrigger.h"
#include "progress/ProgressKeys.h"
#include "runtime/Invoke.h"
#include "tests/level/LevelFixture.h"

namespace keys = progress_keys;
using rt::AdPlacement;

namespace level_tests {
namespace {

class RescueTriggers : public LevelTest {
  protected:
    void SetUp() override {
        QzCharactor_Selection::c_no = 2;
        choose(1, 4);
        // No briefing: the countdown runs, as after the briefing has closed.
        startLevel({.briefing = false});
    }
};

// "/Rescue" holds ZMtrigger volumes, "/Rescue2" ZTriggerM volumes; they behave the same.
const char* const kRescues[] = {"/Rescue", "/Rescue2"};

TEST_F(RescueTriggers, PickUpFadesAtOnceAndLoadsTheAnimalTwoSecondsLater) {
    for (const std::string rescue : kRescues) {
        SCOPED_TRACE(rescue);
        at("/Fade").setActive(false);
        at("/Carry/Carry2").setActive(false);
        enter(rescue + "/Group/Cube1");
        EXPECT_TRUE(shown("/Fade"));
        t.seconds(1.9);
        EXPECT_FALSE(shown("/Carry/Carry2"));
        EXPECT_TRUE(shown(rescue + "/Group"));
        t.seconds(0.2);
        EXPECT_TRUE(shown("/Carry/Carry2"));
        EXPECT_TRUE(shown(rescue + "/OnBoard"));
        EXPECT_FALSE(shown(rescue + "/Waving"));
        EXPECT_FALSE(shown(rescue + "/Group"));
        EXPECT_FALSE(shown("/Carry/Carry1"));
    }
}

TEST_F(RescueTriggers, DeliveryWinsTheLevelOnceAfterOneAndAHalfSeconds) {
    for (const std::string rescue : kRescues) {
        SCOPED_TRACE(rescue);
        t.store.write(keys::Coins, 0);
        t.store.write(keys::Secondlevels, 0);
        t.channel.forgetRecords();
        at("/Carry/Carry2").setActive(true);
        enter(rescue + "/Cube2");
        EXPECT_FALSE(shown("/Carry/Carry2"));
        t.seconds(1.0);
        enter(rescue + "/Cube2");  // a second entry while it waits
        t.seconds(0.4);
        EXPECT_FALSE(shown("/Panels/Win"));
        EXPECT_TRUE(shown(rescue + "/Cube2"));
        t.seconds(0.2);
        EXPECT_TRUE(logged("Above GameComplete"));
        EXPECT_TRUE(shown("/Panels/Win"));
        EXPECT_FALSE(shown(rescue + "/Cube2"));
        t.seconds(2.0);
        // Paid and counted once.
        EXPECT_EQ(stored(keys::Coins), 5000);
        EXPECT_EQ(stored(keys::Secondlevels), 1);
        EXPECT_EQ(placements(AdPlacement::Win), 1u);
        EXPECT_EQ(t.engine->log().count("Above GameComplete"),
                  rescue == "/Rescue" ? 1u : 2u);  // the log is not cleared between rounds
        at("/Panels/Win").setActive(false);
    }
}

TEST_F(RescueTriggers, ObjectsNotTaggedPlayerChangeNothing) {
    for (const char* volume : {"/Rescue/Group/Cube1", "/Rescue/Cube2", "/Rescue2/Group/Cube1",
                               "/Rescue2/Cube2", "/Warning", "/Water"})
        enter(volume, "/Stranger");
    t.seconds(3.0);
    EXPECT_FALSE(shown("/Fade"));
    EXPECT_TRUE(shown("/Rescue/Group"));
    EXPECT_TRUE(shown("/Rescue/Cube2"));
    EXPECT_TRUE(shown("/Rescue2/Cube2"));
    EXPECT_FALSE(shown("/WarningText"));
    EXPECT_EQ(t->time().timeScale, 1.0f);
    EXPECT_FALSE(shown("/Panels/Fail"));
    EXPECT_EQ(stored(keys::Coins), 0);
}

TEST_F(RescueTriggers, WarningSlowsTheGameForTwoSecondsOfRealTimeThenRemovesItself) {
    enter("/Warning");
    EXPECT_TRUE(shown("/WarningText"));
    EXPECT_FLOAT_EQ(t->time().timeScale, 0.01f);
    t.seconds(1.9);
    EXPECT_FLOAT_EQ(t->time().timeScale, 0.01f);
    EXPECT_TRUE(shown("/WarningText"));
    t.seconds(0.2);
    EXPECT_EQ(t->time().timeScale, 1.0f);
    EXPECT_FALSE(shown("/WarningText"));
    EXPECT_EQ(t->activeScene()->findPath("/Warning"), nullptr);
}

// The water fails the level on every touch and does not freeze the countdown, so the
// countdown running out later fails it once more.
TEST_F(RescueTriggers, WaterFailsTheLevelOnEveryTouchAndTheCountdownRunsOn) {
    for (size_t touch = 1; touch <= 2; ++touch) {
        enter("/Water");
        EXPECT_TRUE(QzGAME_MANAGER::isGameFail);
        t.frames(1);
        EXPECT_TRUE(shown("/Panels/Fail"));
        EXPECT_EQ(placements(AdPlacement::Lost), touch);
    }
    EXPECT_TRUE(QzTIMER::ispause);
    t.seconds(95.0, 0.25f);  // the allowance of mode-1 level 4
    EXPECT_EQ(placements(AdPlacement::Lost), 3u);
}

TEST_F(RescueTriggers, CharacterWithoutAStretcherFigureIsAConfigurationErrorAndThePickUpGoesOn) {
    QzCharactor_Selection::c_no = 5;
    enter("/Rescue/Group/Cube1");
    t.seconds(2.1);
    EXPECT_TRUE(shown("/Rescue/OnBoard"));
    EXPECT_FALSE(shown("/Rescue/Waving"));
    EXPECT_FALSE(shown("/Rescue/Group"));
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors().back(),
              "configuration error: QzMyGameManager on /GameManager: playerStrature has no entry 5 "
              "(it holds 5)");
}

TEST_F(RescueTriggers, BackHomeHidesItsPanelAndLoadsTheMenuInTheBackground) {
    auto& volume = part<ZMtrigger>("/Rescue/Cube2");
    volume.backHomeScreen = &at("/Panels/Win");
    at("/Panels/Win").setActive(true);
    rt::callOperation(volume, "backH", rt::Value());
    EXPECT_FALSE(shown("/Panels/Win"));
    t.frames(2);
    EXPECT_EQ(sceneName(), "MENU");
}

}  // namespace
}  // namespace level_tests
