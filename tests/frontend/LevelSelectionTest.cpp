/*
 * Exercises the level selection script: which second-set levels are open, unlocking one more by a
 * rewarded video, starting a level behind a loading bar, and moving between pages and scenes.
 * buildSelection wires the scene in code and serves both open() and the build list, so a reload
 * started by the script yields an equally wired selection. The in-process channel records
 * placements, alerts and video requests, and answers a request by itself or waits for the test to
 * do so. A reload replaces the script, so tests look up the new one with selectionIn.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "frontend/QzLEVEL_SELECTION.h"
#include "game/GameTypes.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/support/TestEngine.h"

using frontend_tests::activeSceneName;
using rt::AdPlacement;

namespace {

constexpr int kLevels = 10;

// The level selection as the scene presents it: the ten second-set buttons locked, each
// under its lock image; the loading panel and the unlock panel hidden.
QzLEVEL_SELECTION& buildSelection(rt::Scene& s, float sliderMax = 100.0f) {
    auto& panel1 = s.createObject("Panel1");
    auto& panel2 = s.createObject("Panel2");
    // The buttons and lock images hang under this hidden page. Their own flags can still be read,
    // because activeSelf does not take the parent into account.
    panel2.setActive(false);
    auto& sel = s.createObject("Selection").addComponent<QzLEVEL_SELECTION>();
    sel.panel1 = &panel1;
    sel.panel2 = &panel2;
    for (int i = 0; i < kLevels; ++i) {
        auto& b = s.createObject("Level" + std::to_string(i), &panel2);
        // Starts locked, so a button found open was opened by the script.
        b.addComponent<rt::Button>().setInteractable(false);
        // Entry i of levelss and entry i of imagess belong to the same level; openButtons relies
        // on this.
        sel.levelss.push_back(&b);
        sel.imagess.push_back(&s.createObject("Lock" + std::to_string(i), &panel2));
    }
    sel.loading = &s.createObject("Loading");
    sel.loading->setActive(false);
    auto& slider = s.createObject("Bar", sel.loading).addComponent<rt::Slider>();
    slider.setRange(0.0f, sliderMax);
    sel.load = &slider;
    sel.unLockScreen = &s.createObject("UnlockScreen");
    sel.unLockScreen->setActive(false);
    // Left showing, unlike the loading and unlock panels, so that no() has something to close.
    sel.exitPanal = &s.createObject("ExitPanel");
    return sel;
}

// Gives null when no selection is present, for example in the menu, so callers check before they
// use it.
QzLEVEL_SELECTION* selectionIn(rt::Engine& e) {
    auto all = e.componentsOfType<QzLEVEL_SELECTION>();
    return all.empty() ? nullptr : all.front();
}

// Reads one flag per level. A button that disagrees with its lock image fails the running test,
// but the whole list is still returned.
std::vector<bool> openButtons(const QzLEVEL_SELECTION& sel) {
    std::vector<bool> out;
    for (size_t i = 0; i < kLevels; ++i) {
        bool open = sel.levelss[i]->getComponent<rt::Button>()->interactable();
        // A button opens together with its lock image going away.
        EXPECT_EQ(open, !sel.imagess[i]->activeSelf()) << "level " << i;
        out.push_back(open);
    }
    return out;
}

// The expected pattern for openButtons: firstOpen(4) has levels 0 to 3 open and the other six
// closed. An n of 0 opens none.
std::vector<bool> firstOpen(int n) {
    std::vector<bool> v(kLevels, false);
    for (int i = 0; i < n && i < kLevels; ++i)
        v[static_cast<size_t>(i)] = true;
    return v;
}

class LevelSelection : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        // Only LEVEL needs a builder. The menu and the game scene are checked by name or index
        // alone, so they can be empty.
        frontend_tests::setGameBuildList(*t, {{"LEVEL", [](rt::Scene& s) { buildSelection(s); }}});
    }
    QzLEVEL_SELECTION& open(float sliderMax = 100.0f) {
        // Index 3 is the place of LEVEL in the build list, counting boot as 0.
        auto s = std::make_unique<rt::Scene>("LEVEL", 3);
        QzLEVEL_SELECTION& sel = buildSelection(*s, sliderMax);
        t.open(std::move(s));
        t.frames(1);
        return sel;
    }

    testing_support::TestEngine t;
};

// A stored value n opens levels 0 to n, so 3 opens four and 9 opens all ten. Nothing stored counts
// as 0 and opens one, while -1 opens none. INT32_MAX must still give ten, which rules out adding
// one to the stored value before it is limited.
TEST_F(LevelSelection, SecondSetOpensUpToTheStoredProgressAtMostTen) {
    struct Case {
        bool stored;
        int32_t secondlevels;
        int open;
    };
    for (Case c : {Case{false, 0, 1}, Case{true, 3, 4}, Case{true, 9, 10}, Case{true, 12, 10},
                   Case{true, INT32_MAX, 10}, Case{true, -1, 0}}) {
        SCOPED_TRACE(c.secondlevels);
        t.store.clear();
        if (c.stored)
            t.store.write("Secondlevels", c.secondlevels);
        QzLEVEL_SELECTION& sel = open();
        EXPECT_EQ(openButtons(sel), firstOpen(c.open));
        EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
    }
}

TEST_F(LevelSelection, FirstFrameKeepsTheDisplayAwakeAndLogsTheLevelKeys) {
    t.store.write("Clevelss", 4);
    t.store.write("Clevels", 7);
    t.store.write("Firstlevels", 8);
    t.store.write("Secondlevels", 5);
    open();
    EXPECT_TRUE(t.platform.displayKeptAwake);
    // Four different values show which key each line came from. The whole list is compared, so
    // both their order and any extra info line matter.
    EXPECT_EQ(frontend_tests::infoLines(*t),
              (std::vector<std::string>{" =4", " =7", " =8", " =5"}));
}

TEST_F(LevelSelection, ATooShortButtonListIsAConfigurationErrorNotACrash) {
    auto s = std::make_unique<rt::Scene>("LEVEL", 3);
    QzLEVEL_SELECTION& sel = buildSelection(*s);
    sel.levelss.resize(3);
    // Progress 4 asks for levels 0 to 4, but the list now ends at 2, so entries 3 and 4 give one
    // error each.
    t.store.write("Secondlevels", 4);
    t.open(std::move(s));
    t.frames(1);
    std::vector<std::string> errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("levelss has no entry 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("levelss has no entry 4"), std::string::npos) << errors[1];
    // The lock image of level 4 still goes away: a missing button is reported and the rest of the
    // work carries on.
    EXPECT_FALSE(sel.imagess[4]->activeSelf());
}

TEST_F(LevelSelection, GrantedUnlockStoresOneMoreLevelAndReloadsTheSelection) {
    t.store.write("Secondlevels", 3);
    QzLEVEL_SELECTION& sel = open();
    sel.UNLOCK();
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::Common});
    EXPECT_TRUE(sel.unLockScreen->activeSelf());

    sel.Unlocked("yes");
    EXPECT_EQ(t.channel.rewardedTags(), std::vector<std::string>{"unLock"});
    EXPECT_TRUE(sel.unLockScreen->activeSelf());  // open until the answer comes
    // With the channel's default settings a granted answer arrives by itself within this half
    // second.
    t.seconds(0.5);
    EXPECT_EQ(t.store.read("Secondlevels"), 4);
    EXPECT_FALSE(sel.unLockScreen->activeSelf());
    EXPECT_EQ(t.channel.alerts(), std::vector<std::string>{"Successfully  for unlocked "});

    t.frames(2);
    QzLEVEL_SELECTION* reloaded = selectionIn(*t);
    ASSERT_NE(reloaded, nullptr);
    // A different address shows that the scene was really reloaded. Progress went from 3 to 4, so
    // five levels are open in it.
    EXPECT_NE(reloaded, &sel);
    EXPECT_EQ(openButtons(*reloaded), firstOpen(5));
}

TEST_F(LevelSelection, UnlockResultTextsInBothLanguagesAndADenialStoresNothing) {
    struct Case {
        rt::Language language;
        bool granted;
        const char* alert;
    };
    for (Case c : {Case{rt::Language::English, true, "Successfully  for unlocked "},
                   Case{rt::Language::Chinese, true, "恭喜你解锁成功"},
                   Case{rt::Language::English, false, "Sorry for unlock failed"},
                   Case{rt::Language::Chinese, false, "不好意思解锁失败"}}) {
        SCOPED_TRACE(c.alert);
        t.store.clear();
        // 9 already opens all ten levels, so a grant here adds nothing to see and is noticed only
        // in the store.
        t.store.write("Secondlevels", 9);
        t.channel.forgetRecords();
        t.channel.settings().language = c.language;
        // Holds the answer back until answerOldestRewarded gives it, so the test decides both the
        // moment and the result.
        t.channel.settings().rewarded = rt::RewardedAnswer::Silent;
        QzLEVEL_SELECTION& sel = open();
        sel.UNLOCK();
        sel.Unlocked("yes");
        ASSERT_TRUE(t.channel.answerOldestRewarded(c.granted));
        t.frames(1);
        EXPECT_EQ(t.channel.alerts(), std::vector<std::string>{c.alert});
        EXPECT_FALSE(sel.unLockScreen->activeSelf());
        // Past 9 a granted video still counts.
        EXPECT_EQ(t.store.read("Secondlevels"), c.granted ? 10 : 9);
        // Secondlevels is the only key, so neither a grant nor a denial leaves anything else in
        // the store.
        EXPECT_EQ(t.store.values().size(), 1u);
        t.frames(2);
        // Only a grant reloads the scene; after a denial the same script is still there.
        EXPECT_EQ(selectionIn(*t) == &sel, !c.granted);
    }
}

TEST_F(LevelSelection, UnlockPanelAnswers) {
    QzLEVEL_SELECTION& sel = open();
    sel.UNLOCK();
    // Drops the placement sent by UNLOCK, so that the one sent by "no" stands alone below.
    t.channel.forgetRecords();
    // The answers are matched exactly: "Yes" with a capital and an empty text neither ask for a
    // video nor close the panel.
    sel.Unlocked("Yes");
    sel.Unlocked("");
    EXPECT_TRUE(sel.unLockScreen->activeSelf());
    EXPECT_TRUE(t.channel.rewardedTags().empty());
    sel.Unlocked("no");
    EXPECT_FALSE(sel.unLockScreen->activeSelf());
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::LevelChoose});
}

// A watched video opens a level whatever runs when its answer comes: only the selection's
// own steps (its panel, its reload) are left out once it is gone.
TEST_F(LevelSelection, AGrantAfterTheSelectionIsGoneStillOpensALevel) {
    t.channel.settings().rewarded = rt::RewardedAnswer::Silent;
    t.store.write("Secondlevels", 2);
    QzLEVEL_SELECTION& sel = open();
    sel.Unlocked("yes");
    // Leaves for the menu while the video is still unanswered, so the grant arrives when this
    // script is gone.
    sel.back_fn();
    t.frames(1);
    ASSERT_EQ(activeSceneName(*t), "MENU");
    t.channel.answerOldestRewarded(true);
    t.frames(2);
    EXPECT_EQ(t.store.read("Secondlevels"), 3);
    // The grant is stored and announced, but its reload must not pull the player out of the menu.
    EXPECT_EQ(activeSceneName(*t), "MENU");
    EXPECT_EQ(t.channel.alerts(), std::vector<std::string>{"Successfully  for unlocked "});
}

TEST_F(LevelSelection, TwoGrantedVideosOpenTwoLevels) {
    struct Case {
        const char* when;
        int framesBetween;  // between the two answers; the first one's reload is done by 2
    };
    for (Case c : {Case{"in the same frame", -1}, Case{"after the reload", 3}}) {
        SCOPED_TRACE(c.when);
        t.store.clear();
        t.channel.forgetRecords();
        t.channel.settings().rewarded = rt::RewardedAnswer::Silent;
        t.store.write("Secondlevels", 3);
        QzLEVEL_SELECTION& sel = open();
        sel.UNLOCK();
        sel.Unlocked("yes");
        // Asked again before the first answer, so two requests are pending at once.
        sel.Unlocked("yes");
        ASSERT_TRUE(t.channel.answerOldestRewarded(true));
        // -1 makes this zero frames, so both answers fall in the same frame. 3 makes it four, and
        // the second answer then arrives after the script that asked for it has been replaced.
        t.frames(1 + c.framesBetween);
        ASSERT_TRUE(t.channel.answerOldestRewarded(true));
        EXPECT_EQ(t.channel.pendingRewarded(), 0u);
        t.frames(3);
        // Each grant has to add to what is stored at that moment: 3, 4, 5. Two grants working from
        // the same earlier reading would both store 4.
        EXPECT_EQ(t.store.read("Secondlevels"), 5);
        QzLEVEL_SELECTION* shown = selectionIn(*t);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, &sel);
        EXPECT_EQ(openButtons(*shown), firstOpen(6));
        EXPECT_EQ(t.channel.alerts().size(), 2u);
    }
}

TEST_F(LevelSelection, FirstSetLevelStoresLevelAndModeAndLoadsTheLevelEightSecondsLater) {
    t.store.write("Clevelss", 6);
    QzLEVEL_SELECTION& sel = open();
    t->log().clear();
    sel.Selected_level(5);
    EXPECT_TRUE(sel.loading->activeSelf());
    EXPECT_EQ(t.store.read("Clevels"), 5);
    EXPECT_EQ(t.store.read("Mode"), 0);
    // A missing key also reads as 0, so the key itself must be looked for to prove that Mode was
    // written.
    EXPECT_TRUE(t.store.values().count("Mode"));
    // The two sets keep their chosen level under separate keys, and starting a level in one leaves
    // the other's alone.
    EXPECT_EQ(t.store.read("Clevelss"), 6);
    EXPECT_TRUE(t.channel.placements().empty());
    EXPECT_EQ(frontend_tests::infoLines(*t), (std::vector<std::string>{"Mode No=0", "level No5"}));

    // Stops two frames short of eight seconds, then runs three more, so the load is pinned to
    // within a few frames.
    t.seconds(8.0 - 2 * testing_support::kFrame);
    EXPECT_EQ(activeSceneName(*t), "LEVEL");
    t.seconds(3 * testing_support::kFrame);
    EXPECT_EQ(activeSceneName(*t), "GamePlay");
}

TEST_F(LevelSelection, SecondSetLevelSendsLoadAndLoadEndAndStoresModeOne) {
    t.store.write("Clevels", 2);
    QzLEVEL_SELECTION& sel = open();
    t->log().clear();
    sel.Selected_level1(3);
    // Both placements are sent inside the call, before the eight-second wait begins.
    EXPECT_EQ(t.channel.placements(),
              (std::vector<AdPlacement>{AdPlacement::Load, AdPlacement::LoadEnd}));
    EXPECT_EQ(t.store.read("Clevelss"), 3);
    EXPECT_EQ(t.store.read("Mode"), 1);
    EXPECT_EQ(t.store.read("Clevels"), 2);
    EXPECT_EQ(frontend_tests::infoLines(*t), (std::vector<std::string>{"Mode No1", "level No3"}));
    t.seconds(8.1);
    EXPECT_EQ(activeSceneName(*t), "GamePlay");
}

TEST_F(LevelSelection, LoadingBarGrowsByOneEveryHalfSecondUpToElevenOrTheSliderMaximum) {
    struct Case {
        float max;
        float top;
    };
    for (Case c : {Case{100.0f, 11.0f}, Case{11.0f, 11.0f}, Case{5.0f, 5.0f}}) {
        SCOPED_TRACE(c.max);
        QzLEVEL_SELECTION& sel = open(c.max);
        sel.Selected_level(0);
        std::vector<float> seen;
        // Fifteen halves are 7.5 seconds, which ends before the level loads at 8 and takes the
        // slider away. With a maximum of 100 the bar reads 1 to 11 and then stays at 11; with 5 it
        // stops at 5.
        for (int half = 1; half <= 15; ++half) {
            t.seconds(0.5);
            seen.push_back(sel.load->value());
        }
        std::vector<float> expected;
        for (int half = 1; half <= 15; ++half)
            expected.push_back(std::min(static_cast<float>(half), c.top));
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(LevelSelection, PagesBackToTheMenuAndTheExitPanel) {
    QzLEVEL_SELECTION& sel = open();
    sel.OnNextButton();
    EXPECT_FALSE(sel.panel1->activeSelf());
    EXPECT_TRUE(sel.panel2->activeSelf());
    sel.OnBackButton();
    EXPECT_TRUE(sel.panel1->activeSelf());
    EXPECT_FALSE(sel.panel2->activeSelf());
    // Each page change sends one placement, in either direction.
    EXPECT_EQ(t.channel.placements(),
              (std::vector<AdPlacement>{AdPlacement::LevelChoose, AdPlacement::LevelChoose}));

    sel.no();
    EXPECT_FALSE(sel.exitPanal->activeSelf());
    sel.yes();
    // Quitting is only a request to the engine, so the test can go on with the same scene.
    EXPECT_TRUE(t->quitRequested());

    sel.back_fn();
    // Sent during the call, while the menu itself appears only after the next frame.
    EXPECT_EQ(t.channel.placements().back(), AdPlacement::Home);
    t.frames(1);
    EXPECT_EQ(t->activeScene()->buildIndex(), 1);
}

}  // namespace
