// Level outcome: the wins of both modes, the failure check, the panel buttons, the
// rewarded restart and the ambulance reset.
#include <gtest/gtest.h>

#include <limits>

#include "level/PAUSEScript.h"
#include "level/QzGAME_MANAGER.h"
#include "level/QzMyGameManager.h"
#include "level/QzTIMER.h"
#include "progress/ProgressKeys.h"
#include "runtime/Invoke.h"
#include "runtime/camera/OrbitCamera.h"
#include "runtime/ui/Button.h"
#include "tests/level/LevelFixture.h"

namespace keys = progress_keys;
using rt::AdPlacement;

namespace level_tests {
namespace {

class LevelOutcome : public LevelTest {
  protected:
    QzGAME_MANAGER& outcome() { return *QzGAME_MANAGER::instance; }
    bool orbitOn() { return part<rt::OrbitCamera>("/RobotCamera").enabled(); }
    void win1() { outcome().GameCompletee(); }
    void win0() { outcome().GameComplete(); }
};

TEST_F(LevelOutcome, Mode1WinPaysAddsALevelAndShowsTheWinPanel) {
    choose(1, 3);
    t.store.write(keys::Coins, 100);
    startLevel();
    win1();
    EXPECT_EQ(stored(keys::Coins), 5100);
    EXPECT_EQ(stored(keys::Secondlevels), 1);
    EXPECT_EQ(stored(keys::Clevelss), 3);  // the next-level load advances it
    EXPECT_TRUE(shown("/Panels/Win"));
    EXPECT_FALSE(shown("/Panels/Finish"));
    EXPECT_FALSE(shown("/RobotPlay"));
    EXPECT_FALSE(orbitOn());
    EXPECT_FALSE(QzTIMER::ispause);
    EXPECT_EQ(placements(AdPlacement::Win), 1u);
    EXPECT_TRUE(logged("Inside GameComplete"));

    win1();  // a replay opens one more level as well
    EXPECT_EQ(stored(keys::Secondlevels), 2);
    EXPECT_EQ(stored(keys::Coins), 10100);
}

TEST_F(LevelOutcome, Mode1WinOfLevel9ShowsTheFinishPanelAndStartsTheSetAgain) {
    choose(1, 9);
    QzGAME_MANAGER::isGameOver = true;
    startLevel();
    win1();
    EXPECT_EQ(stored(keys::Clevelss), 0);
    EXPECT_EQ(stored(keys::Coins), 5000);
    EXPECT_EQ(stored(keys::Secondlevels), 1);
    EXPECT_TRUE(shown("/Panels/Finish"));
    EXPECT_FALSE(shown("/Panels/Win"));
    EXPECT_TRUE(shown("/RobotPlay"));  // only the win path hides it
    EXPECT_FALSE(QzGAME_MANAGER::isGameOver);
}

// C = "Clevels", F = "Firstlevels" before the win.
TEST_F(LevelOutcome, Mode0WinFollowsTheCurrentAndFirstLevels) {
    struct Case {
        int32_t c, f;
        int32_t clevels, firstlevels;  // afterwards
        const char* panel;             // null: none
        bool stillWon;
    };
    const Case cases[] = {
        {2, 5, 3, 5, "/Panels/Win", false},       // a level won before
        {9, 10, 0, 10, "/Panels/Finish", false},  // the last level won again
        {4, 4, 5, 5, "/Panels/Win", false},       // the next level to be won
        {9, 9, 0, 10, "/Panels/Finish", false},   // ... and it is the last one
        {6, 3, 6, 3, nullptr, true},              // ahead of the progress: coins only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "C " << c.c << " F " << c.f);
        t.store.clear();
        t.channel.forgetRecords();
        choose(0, c.c);
        t.store.write(keys::Firstlevels, c.f);
        startLevel();
        QzGAME_MANAGER::isGameOver = true;
        win0();
        EXPECT_EQ(stored(keys::Coins), 500);
        EXPECT_EQ(stored(keys::Clevels), c.clevels);
        EXPECT_EQ(stored(keys::Firstlevels), c.firstlevels);
        const bool win = c.panel && std::string(c.panel) == "/Panels/Win";
        const bool finish = c.panel && std::string(c.panel) == "/Panels/Finish";
        EXPECT_EQ(shown("/Panels/Win"), win);
        EXPECT_EQ(shown("/Panels/Finish"), finish);
        EXPECT_EQ(shown("/RobotPlay"), !win);
        EXPECT_EQ(QzGAME_MANAGER::isGameOver, c.stillWon);
        EXPECT_FALSE(QzTIMER::ispause);
        EXPECT_FALSE(orbitOn());
        EXPECT_EQ(placements(AdPlacement::Win), 1u);
    }
}

TEST_F(LevelOutcome, Mode0WinWithoutTheLevelWonFlagOnlySendsThePlacement) {
    choose(0, 2);
    startLevel();
    QzTIMER::ispause = true;
    win0();
    EXPECT_EQ(placements(AdPlacement::Win), 1u);
    EXPECT_EQ(stored(keys::Coins), 0);
    EXPECT_EQ(stored(keys::Clevels), 2);
    EXPECT_FALSE(shown("/Panels/Win"));
    EXPECT_TRUE(QzTIMER::ispause);
    EXPECT_TRUE(orbitOn());
}

TEST_F(LevelOutcome, WinsSaturateTheCoinsAndTheOpenedLevels) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    choose(1, 2);
    t.store.write(keys::Coins, kMax - 10);
    t.store.write(keys::Secondlevels, kMax);
    startLevel();
    win1();
    EXPECT_EQ(stored(keys::Coins), kMax);
    EXPECT_EQ(stored(keys::Secondlevels), kMax);
    t.store.write(keys::Coins, kMax - 1);
    QzGAME_MANAGER::isGameOver = true;
    win0();
    EXPECT_EQ(stored(keys::Coins), kMax);
}

TEST_F(LevelOutcome, FailureRequestShowsTheFailPanelOnTheNextFrameEachTimeItIsRaised) {
    choose(0, 0);
    startLevel();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        part<rt::OrbitCamera>("/RobotCamera").setEnabled(true);
        at("/RobotPlay").setActive(true);
        at("/AmbulancePlay").setActive(true);  // as after the hand-over to the ambulance
        at("/Panels/Fail").setActive(false);
        QzGAME_MANAGER::isGameFail = true;
        EXPECT_FALSE(shown("/Panels/Fail"));
        t.frames(1);
        EXPECT_TRUE(shown("/Panels/Fail"));
        // No control set stays live under the fail panel.
        EXPECT_FALSE(shown("/RobotPlay"));
        EXPECT_FALSE(shown("/AmbulancePlay"));
        EXPECT_FALSE(orbitOn());
        EXPECT_FALSE(QzGAME_MANAGER::isGameFail);
        EXPECT_EQ(placements(AdPlacement::Lost), static_cast<size_t>(round));
    }
}

// Once the fail panel is up, neither win pays or shows a panel in this level.
TEST_F(LevelOutcome, AFailedLevelStaysFailed) {
    struct Case {
        int32_t mode;
        void (QzGAME_MANAGER::*win)();
    };
    for (const Case& c :
         {Case{0, &QzGAME_MANAGER::GameComplete}, Case{1, &QzGAME_MANAGER::GameCompletee}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        t.store.clear();
        t.channel.forgetRecords();
        choose(c.mode, 3);
        startLevel();
        QzGAME_MANAGER::isGameFail = true;
        t.frames(1);
        ASSERT_TRUE(shown("/Panels/Fail"));
        QzGAME_MANAGER::isGameOver = true;  // as the hospital raises it
        (outcome().*c.win)();
        t.frames(1);
        EXPECT_TRUE(shown("/Panels/Fail"));
        EXPECT_FALSE(shown("/Panels/Win"));
        EXPECT_EQ(stored(keys::Coins), 0);
        EXPECT_EQ(stored(keys::Secondlevels), 0);
        EXPECT_EQ(stored(c.mode == 0 ? keys::Clevels : keys::Clevelss), 3);
        EXPECT_EQ(placements(AdPlacement::Win), 0u);
        QzGAME_MANAGER::isGameOver = false;
    }
}

// The countdown runs out while the delivery waits its 1.5 s: the level has failed by then.
TEST_F(LevelOutcome, TheClockRunningOutDuringTheDeliveryWaitWinsNothing) {
    choose(1, 4);
    startLevel({.briefing = false, .playTime = std::vector<int32_t>(10, 1)});
    enter("/Rescue/Cube2");
    t.seconds(2.0);
    EXPECT_TRUE(logged("Above GameComplete"));
    EXPECT_TRUE(shown("/Panels/Fail"));
    EXPECT_FALSE(shown("/Panels/Win"));
    EXPECT_EQ(stored(keys::Coins), 0);
    EXPECT_EQ(stored(keys::Secondlevels), 0);
    EXPECT_EQ(placements(AdPlacement::Win), 0u);
    EXPECT_EQ(placements(AdPlacement::Lost), 1u);
}

// A win freezes the outcome: the water or the clock afterwards shows no fail panel over the
// win panel, and the request does not carry on into the next level.
TEST_F(LevelOutcome, AWonLevelStaysWon) {
    struct Case {
        int32_t level;
        const char* panel;
    };
    for (const Case& c : {Case{2, "/Panels/Win"}, Case{9, "/Panels/Finish"}}) {
        SCOPED_TRACE(c.panel);
        t.channel.forgetRecords();
        choose(1, c.level);
        startLevel({.briefing = false});
        win1();
        ASSERT_TRUE(shown(c.panel));
        enter("/Water");
        t.frames(1);
        EXPECT_FALSE(shown("/Panels/Fail"));
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(QzGAME_MANAGER::isGameFail);
        EXPECT_EQ(placements(AdPlacement::Lost), 0u);
    }
}

TEST_F(LevelOutcome, PanelButtons) {
    choose(1, 5);
    t.store.write(keys::Clevels, 4);
    startLevel();
    auto& timeScale = t->time().timeScale;

    click("PAUSE");
    EXPECT_FALSE(QzTIMER::ispause);
    EXPECT_TRUE(shown("/Panels/Pause"));
    EXPECT_EQ(timeScale, 1.0f);

    part<PAUSEScript>("/Pause").Pause();
    EXPECT_EQ(timeScale, 0.0f);
    EXPECT_EQ(placements(AdPlacement::Pause), 1u);
    click("RESUME");
    EXPECT_TRUE(QzTIMER::ispause);
    EXPECT_EQ(timeScale, 1.0f);
    EXPECT_FALSE(shown("/Panels/Pause"));

    at("/Panels/Fail").setActive(true);
    timeScale = 0.0f;
    click("RESTARTFAIL");
    EXPECT_EQ(timeScale, 1.0f);
    EXPECT_FALSE(shown("/Panels/Fail"));

    for (const char* name : {"RESTARTWIN", "NEXT"}) {
        SCOPED_TRACE(name);
        QzTIMER::ispause = false;
        timeScale = 0.0f;
        click(name);
        EXPECT_TRUE(QzTIMER::ispause);
        EXPECT_EQ(timeScale, 1.0f);
    }
    EXPECT_EQ(stored(keys::Clevels), 3);  // "RESTARTWIN" in mode 1 too
    EXPECT_EQ(stored(keys::Clevelss), 5);

    at("/Panels/Win").setActive(true);
    click("EXIT");
    EXPECT_TRUE(shown("/Panels/Exit"));
    EXPECT_FALSE(shown("/Panels/Win"));
    click("NO");
    EXPECT_TRUE(shown("/Panels/Win"));
    EXPECT_FALSE(shown("/Panels/Exit"));
    EXPECT_FALSE(shown("/RobotPlay"));

    for (const char* other : {"pause", "Resume", "", "QUIT"})
        click(other);
    EXPECT_FALSE(t.platform.quitRequested);
    click("YES");
    EXPECT_TRUE(t.platform.quitRequested);
    t.frames(1);
    EXPECT_EQ(sceneName(), "GamePlay");
}

// From the pause panel (game time frozen) the reload and the way home set the scale back
// to 1, so that neither the new level nor the menu starts frozen.
TEST_F(LevelOutcome, ReloadAndHomeFromThePausePanelRestoreGameTime) {
    choose(0, 6);
    startLevel();
    part<PAUSEScript>("/Pause").Pause();
    rt::SceneObject* before = &at("/Outcome");
    click("R");
    EXPECT_EQ(t->time().timeScale, 1.0f);
    EXPECT_FALSE(shown("/Panels/Pause"));
    EXPECT_TRUE(logged("已重开"));
    t.frames(1);
    EXPECT_EQ(sceneName(), "GamePlay");
    EXPECT_NE(&at("/Outcome"), before);  // a fresh level
    EXPECT_TRUE(shown("/Levels/L6"));

    part<PAUSEScript>("/Pause").Pause();
    click("HOME");
    EXPECT_EQ(t->time().timeScale, 1.0f);
    EXPECT_EQ(placements(AdPlacement::Home), 1u);
    t.frames(1);
    EXPECT_EQ(sceneName(), "MENU");
}

TEST_F(LevelOutcome, RewardedRestartGrantedOrRefusedInBothLanguages) {
    struct Case {
        rt::Language language;
        bool granted;
        const char* alert;
    };
    const Case cases[] = {
        {rt::Language::English, true, " Congratulations on restart successfully"},
        {rt::Language::Chinese, true, "恭喜你重新开始成功"},
        {rt::Language::English, false, "Sorry for restart failed"},
        {rt::Language::Chinese, false, "不好意思重新开始失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert);
        t.channel.forgetRecords();
        t.channel.settings().language = c.language;
        t.channel.settings().rewarded = rt::RewardedAnswer::Silent;
        choose(0, 1);
        startLevel();
        rt::SceneObject* before = &at("/Outcome");
        at("/Panels/Fail").setActive(true);
        at("/Panels/Pause").setActive(true);
        t->time().timeScale = 0.0f;
        click("restart");
        t.frames(3);
        EXPECT_TRUE(t.channel.alerts().empty());  // nothing until the video answers
        ASSERT_TRUE(t.channel.answerOldestRewarded(c.granted));
        t.frames(1);  // the answer arrives on the main thread
        EXPECT_EQ(t.channel.rewardedTags().back(), "restart");
        EXPECT_EQ(t.channel.alerts(), std::vector<std::string>{c.alert});
        if (c.granted) {
            EXPECT_EQ(t->time().timeScale, 1.0f);
            EXPECT_FALSE(shown("/Panels/Fail"));
            EXPECT_FALSE(shown("/Panels/Pause"));
            t.frames(1);
            EXPECT_NE(&at("/Outcome"), before);  // the level started again
        } else {
            EXPECT_EQ(t->time().timeScale, 0.0f);
            EXPECT_TRUE(shown("/Panels/Fail"));
            t->time().timeScale = 1.0f;
            t.frames(1);
            EXPECT_EQ(&at("/Outcome"), before);
        }
    }
}

TEST_F(LevelOutcome, AmbulanceResetLiftsItAndLocksTheButtonForTenSeconds) {
    choose(0, 2);
    startLevel();
    rt::SceneObject& car = at("/Ambulance");
    const rt::Vec3 start = car.localPosition();
    auto& button = part<rt::Button>("/ResetButton");
    EXPECT_EQ(button.press(), rt::PressResult::Pressed);
    EXPECT_EQ(car.localPosition(), start + rt::Vec3(0.0f, 2.5f, -5.0f));
    EXPECT_FALSE(button.interactable());
    t.seconds(9.9);
    EXPECT_EQ(button.press(), rt::PressResult::NotInteractable);
    EXPECT_EQ(car.localPosition(), start + rt::Vec3(0.0f, 2.5f, -5.0f));
    t.seconds(0.2);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.press(), rt::PressResult::Pressed);
    EXPECT_EQ(car.localPosition(), start + rt::Vec3(0.0f, 5.0f, -10.0f));
}

TEST_F(LevelOutcome, UnusedAssetsAreReleasedAfter5sAndThenEvery15s) {
    startLevel({.briefing = false, .playTime = std::vector<int32_t>(10, 1000)});
    t.seconds(4.9, 0.1f);
    EXPECT_EQ(t.platform.assetReleases, 0);
    t.seconds(0.2, 0.1f);
    EXPECT_EQ(t.platform.assetReleases, 1);
    t.seconds(30.0, 0.1f);
    EXPECT_EQ(t.platform.assetReleases, 3);
}

}  // namespace
}  // namespace level_tests
