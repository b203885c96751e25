// The briefing: which sentence is typed, how, the continue controls and their parity rule,
// closing it, and the level's sky.
#include <gtest/gtest.h>

#include "level/QzTIMER.h"
#include "level/Qzdailogs.h"
#include "progress/ProgressKeys.h"
#include "runtime/Text.h"
#include "runtime/ui/Label.h"
#include "tests/level/LevelFixture.h"

namespace keys = progress_keys;
using rt::AdPlacement;

namespace level_tests {
namespace {

class Briefing : public LevelTest {
  protected:
    Qzdailogs& briefing() { return *Qzdailogs::instance; }
    std::u16string label() { return part<rt::Label>("/Briefing/Chatting/Text").units(); }
    // Long enough for any sentence of the fixture to be typed out.
    void typeOut() { t.seconds(3.0); }
};

TEST_F(Briefing, TypesTheSentenceOfTheLevelSetInTheCurrentLanguage) {
    struct Case {
        rt::Language language;
        int32_t mode;
        int32_t clevels, clevelss;
        std::string expected;
    };
    const Case cases[] = {
        {rt::Language::English, 0, 9, 3, sentence(1, false, 9)},
        {rt::Language::Chinese, 0, 2, 3, sentence(1, true, 2)},
        {rt::Language::English, 1, 9, 4, sentence(2, false, 4)},
        {rt::Language::Chinese, 1, 9, 4, sentence(2, true, 4)},
        // Neither set: both positions stay 0 and the second set's sentence is typed.
        {rt::Language::English, 2, 5, 3, sentence(2, false, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        t.channel.settings().language = c.language;
        t.channel.forgetRecords();
        t.store.write(keys::Clevels, c.clevels);
        t.store.write(keys::Clevelss, c.clevelss);
        t.store.write(keys::Mode, c.mode);
        startLevel();
        const std::u16string units = rt::utf8ToUnits(c.expected);
        EXPECT_EQ(label(), units.substr(0, 1));  // the first letter at once
        t.seconds(0.1);
        EXPECT_EQ(label(), units.substr(0, 2));  // then one per TypingSpeed
        typeOut();
        EXPECT_EQ(label(), units);
        EXPECT_TRUE(shown("/Briefing/Chatting"));
        EXPECT_TRUE(shown("/Briefing/Chatting/Next"));
        EXPECT_FALSE(QzTIMER::ispause);
        EXPECT_EQ(placements(AdPlacement::Common), 1u);
        EXPECT_EQ(logged("First"), c.mode == 0);
        EXPECT_EQ(logged("Second"), c.mode == 1);
        t.engine->log().clear();
    }
}

TEST_F(Briefing, ContinueShowsOnceTheSentenceStandsInTheLabel) {
    choose(1, 1);
    startLevel();
    at("/Briefing/Chatting/Next").setActive(false);
    t.seconds(0.3);
    EXPECT_FALSE(shown("/Briefing/Chatting/Next"));
    typeOut();
    EXPECT_TRUE(shown("/Briefing/Chatting/Next"));
}

// `i` counts conversation starts and accepted continue presses for the whole run; a
// continue press counts only while it is even.
TEST_F(Briefing, ContinueIsAcceptedOnlyWhileTheRunsCountIsEven) {
    choose(1, 2);
    startLevel();
    EXPECT_EQ(Qzdailogs::i, 1);
    typeOut();
    briefing().skip1();  // odd: ignored
    EXPECT_EQ(label(), rt::utf8ToUnits(sentence(2, false, 2)));
    EXPECT_EQ(Qzdailogs::i, 1);

    briefing().OnPanelOn();  // a cutscene hands over: the sentence is typed afresh
    EXPECT_EQ(Qzdailogs::i, 2);
    typeOut();
    EXPECT_EQ(label(), rt::utf8ToUnits(sentence(2, false, 2)));
    briefing().skip1();  // even: the next sentence on a cleared label
    EXPECT_EQ(Qzdailogs::i, 3);
    EXPECT_EQ(briefing().indexx, 3);
    typeOut();
    EXPECT_EQ(label(), rt::utf8ToUnits(sentence(2, false, 3)));

    // The count survives the load of the next level: its own start makes it even.
    click("R");
    t.frames(1);
    EXPECT_EQ(Qzdailogs::i, 4);
    typeOut();
    briefing().skip1();
    EXPECT_EQ(Qzdailogs::i, 5);
    EXPECT_EQ(briefing().indexx, 3);
}

// A conversation that starts while an earlier one still types stops it and types on a
// cleared label, so the letters of the two never mix.
TEST_F(Briefing, AConversationStartStopsTheEarlierTypingAndStartsOnAClearLabel) {
    choose(1, 2);
    startLevel();
    const std::u16string units = rt::utf8ToUnits(sentence(2, false, 2));
    t.seconds(0.3);
    ASSERT_LT(label().size(), units.size());
    briefing().OnPanelOn();
    EXPECT_EQ(label(), units.substr(0, 1));
    t.seconds(0.1);
    EXPECT_EQ(label(), units.substr(0, 2));
    typeOut();
    EXPECT_EQ(label(), units);
    EXPECT_EQ(Qzdailogs::i, 2);
}

// A continue press while a sentence is still typed stops that typing: the cleared label
// shows the next sentence alone, or stays empty after the last one.
TEST_F(Briefing, AContinuePressStopsTheTypingStillRunning) {
    for (int32_t level : {2, 9}) {
        SCOPED_TRACE(level);
        choose(1, level);
        startLevel();
        if (Qzdailogs::i % 2 != 0)
            briefing().OnPanelOn();  // make the count even
        t.seconds(0.3);
        ASSERT_LT(label().size(), rt::utf8ToUnits(sentence(2, false, level)).size());
        briefing().skip1();
        typeOut();
        EXPECT_EQ(label(), level < 9 ? rt::utf8ToUnits(sentence(2, false, level + 1)) : u"");
    }
}

TEST_F(Briefing, ContinueAtTheLastSentenceClearsTheLabelAndTypesNothing) {
    choose(0, 9);
    startLevel();
    briefing().OnPanelOn();  // make the count even
    typeOut();
    briefing().skip();
    EXPECT_EQ(label(), u"");
    typeOut();
    EXPECT_EQ(label(), u"");
    EXPECT_EQ(briefing().index, 9);
    EXPECT_EQ(Qzdailogs::i, 3);
    EXPECT_TRUE(shown("/Briefing/Chatting"));
}

// Closing shows the controls and the timer bar, lets the countdown run and shows the
// second set's level objects of the mode-1 level, in either set.
TEST_F(Briefing, ClosingStartsTheLevelInBothSets) {
    struct Case {
        int32_t mode, level;
        const char* objects;
    };
    for (const Case& c : {Case{0, 3, "/LevelObjects1/O0"}, Case{1, 6, "/LevelObjects1/O6"}}) {
        SCOPED_TRACE(c.objects);
        choose(c.mode, c.level);
        t.store.write(keys::Clevelss, c.level);
        startLevel();
        briefing().offPanal();
        EXPECT_TRUE(shown("/Controls"));
        EXPECT_TRUE(shown("/TimerBar"));
        EXPECT_FALSE(shown("/Briefing/Chatting"));
        EXPECT_TRUE(QzTIMER::ispause);
        EXPECT_TRUE(shown(c.objects));
        EXPECT_TRUE(logged("odk"));
        // The countdown runs: a second of the allowance (90 s + the mode-1 level) is gone.
        t.seconds(1.5);
        EXPECT_EQ(part<rt::Label>("/TimerBar/Timer").text(), rt::cat("1:", 29 + c.level));
    }
}

TEST_F(Briefing, DrawsTheLevelsSkyFromTheSkyboxes) {
    startLevel({.skies = {"OnlySky"}});
    EXPECT_EQ(t->activeScene()->sky(), "OnlySky");
    EXPECT_TRUE(logged("skybox No0"));

    // With several, the seeded draw decides; the log names the entry drawn.
    const std::vector<std::string> skies = {"SkyDawn", "SkyNoon", "SkyDusk"};
    startLevel({.skies = skies});
    const std::string& sky = t->activeScene()->sky();
    auto it = std::find(skies.begin(), skies.end(), sky);
    ASSERT_NE(it, skies.end());
    EXPECT_TRUE(logged(rt::cat("skybox No", static_cast<int32_t>(it - skies.begin()))));
}

TEST_F(Briefing, NoSkyboxesIsAConfigurationErrorAndTheBriefingStillOpens) {
    startLevel({.skies = {}});
    EXPECT_EQ(t->activeScene()->sky(), "");
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "configuration error: Qzdailogs on /Briefing: Skyboxes has no entry 0 (it holds 0)");
    EXPECT_TRUE(shown("/Briefing/Chatting"));
    EXPECT_EQ(Qzdailogs::i, 1);
}

// A level with a sky of its own makes it the only sky the briefing draws from: the sky the
// briefing puts up on the first frame is the level's, and the log line names it, in both sets.
TEST_F(Briefing, ALevelsOwnSkyIsTheOneTheBriefingDraws) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        choose(mode, 4);
        t.engine->log().clear();
        startLevel({.levelSky = "SkyHarbourDusk"});
        EXPECT_EQ(briefing().Skyboxes, std::vector<std::string>{"SkyHarbourDusk"});
        EXPECT_EQ(t->activeScene()->sky(), "SkyHarbourDusk");
        EXPECT_TRUE(logged("skybox No0"));
        t.frames(3);
        EXPECT_EQ(t->activeScene()->sky(), "SkyHarbourDusk");
    }
}

}  // namespace
}  // namespace level_tests
