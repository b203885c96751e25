// The browser run over a fake page, on the shipped scene files.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/GameSession.h"
#include "game/PageSession.h"
#include "runtime/ui/Button.h"
#include "tests/support/FakePage.h"

namespace {

using nlohmann::json;

// Plays the browser's part for a game::PageSession: it starts the game, steps frames, presses
// buttons by path and reads back snapshots and log lines as JSON. The fake page holds the saved
// values and records the calls made to it, so tests set the store before a start and inspect the
// calls afterwards. The page is declared before the session because the session is constructed
// with it. Scene changes need frames to pass, which is why most checks follow a few simulated
// seconds.
struct Page {
    testing_support::FakePage page;
    game::PageSession session{page, game::defaultContentDir()};

    // Not a pure read: sound that one snapshot has reported is missing from the next. Take one
    // view and keep it when several checks need the same audio.
    json view() { return json::parse(session.snapshot(game::ViewSnapshot::Kind::Whole)); }
    // Steps at 60 frames a second, so 5 seconds are 300 frames.
    void seconds(double s) {
        for (int i = 0; i < s * 60; ++i)
            session.frame(1.0 / 60);
    }
    // The result points into v, so v must be a named value that outlives it, not a temporary.
    // Gives null when no element has that path.
    const json* uiAt(const json& v, const std::string& path) {
        for (const json& e : v["ui"])
            if (e["path"] == path)
                return &e;
        return nullptr;
    }
};

TEST(PageSession, BootsToTheMenuInTheBrowsersLanguage) {
    for (const char* language : {"en", "zh-CN"}) {
        Page p;
        ASSERT_TRUE(p.session.start(language, 1)) << p.session.logSince(0);
        p.seconds(5);
        const json v = p.view();
        EXPECT_EQ(v["scene"], "MENU") << language;
        const json* title = p.uiAt(v, "/Canvas/Main/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ((*title)["image"], std::string(language) == "en" ? "title-en" : "title-zh");
        EXPECT_FALSE(p.page.argsOf("placement").empty());
    }
}

TEST(PageSession, PressAnswersForEveryKindOfButton) {
    Page p;
    EXPECT_EQ(p.session.press("/Canvas/Main/Play"), game::PressAnswer::NoSuchButton)
        << "nothing runs yet";
    ASSERT_TRUE(p.session.start("en", 1));
    p.seconds(5);
    // Belongs to the menu scene, so the press on Play, which leaves the menu, has to come last.
    rt::SceneObject* exit = p.session.engine()->activeScene()->findPath("/Canvas/Main/Exit");
    exit->getComponent<rt::Button>()->setInteractable(false);
    EXPECT_EQ(p.session.press("/Canvas/Main/Exit"), game::PressAnswer::NotInteractable);
    exit->setActive(false);
    // The button is now both inactive and not interactable, and being hidden decides the answer.
    EXPECT_EQ(p.session.press("/Canvas/Main/Exit"), game::PressAnswer::Hidden);
    // The title is on the menu but is no button, and it gets the same answer as a path where
    // nothing stands.
    EXPECT_EQ(p.session.press("/Canvas/Main/Title"), game::PressAnswer::NoSuchButton);
    EXPECT_EQ(p.session.press("/Canvas/Nowhere"), game::PressAnswer::NoSuchButton);
    EXPECT_EQ(p.session.press("/Canvas/Main/Play"), game::PressAnswer::Pressed);
    p.seconds(3);
    EXPECT_EQ(p.view()["scene"], "vehicleSelection");
}

TEST(PageSession, TheMenuIsHeardOnceAndAMutedStoreSilencesIt) {
    Page p;
    // A stored 1 means muted here: the listener ends at 0 below.
    p.page.store["sound"] = 1;
    ASSERT_TRUE(p.session.start("en", 1));
    // A frame of zero length gives a snapshot before the menu has applied the stored setting.
    p.session.frame(0);
    EXPECT_EQ(p.view()["audio"]["listener"], 1) << "full volume until the menu reads the setting";
    for (int i = 0; i < 5 * 60; ++i)
        p.session.frame(1.0 / 60);
    const json v = p.view();
    EXPECT_EQ(v["audio"]["listener"], 0);
    ASSERT_EQ(v["audio"]["play"].size(), 1u) << v["audio"];
    EXPECT_EQ(v["audio"]["play"][0]["clip"], "menu-theme");
    EXPECT_FALSE(p.view().contains("audio")) << "nothing new to hear";
}

TEST(PageSession, TheSavedProgressIsThePagesAndOutlivesARun) {
    Page p;
    p.page.store["Coins"] = 250;
    ASSERT_TRUE(p.session.start("en", 1));
    p.seconds(5);
    ASSERT_EQ(p.session.press("/Canvas/Main/Play"), game::PressAnswer::Pressed);
    p.seconds(3);
    const json view = p.view();
    const json* cash = p.uiAt(view, "/Canvas/CarPanel/Cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_NE((*cash)["text"].get<std::string>().find("250"), std::string::npos) << *cash;

    p.page.store["Coins"] = 900;  // a new run reads what the page holds now
    // Starting again on the same session replaces the run, and the new one must not keep the 250
    // it read before.
    ASSERT_TRUE(p.session.start("en", 1));
    EXPECT_EQ(p.session.engine()->store().read("Coins"), 900);
}

TEST(PageSession, BadInputFromThePageIsLoggedAndHarmless) {
    Page p;
    // Without a run the snapshot is still valid JSON, the literal null.
    EXPECT_EQ(p.session.snapshot(), "null");
    testing_support::FakePage otherPage;
    game::PageSession broken{otherPage, "/no/such/content"};
    EXPECT_FALSE(broken.start("en", 1));
    EXPECT_NE(broken.logSince(0).find("the game cannot start: "), std::string::npos)
        << broken.logSince(0);
    broken.frame(1.0 / 60);  // nothing runs, nothing breaks

    ASSERT_TRUE(p.session.start("en", 1));
    // The number of lines so far serves as the position from which the later call reads, so only
    // the lines of the three bad calls are counted.
    const size_t before = json::parse(p.session.logSince(0)).size();
    p.session.frame(-1);
    p.session.frame(std::numeric_limits<double>::quiet_NaN());
    p.session.setScreen(0, 800);
    const json lines = json::parse(p.session.logSince(before));
    ASSERT_EQ(lines.size(), 3u) << lines;
    // Lines keep the order of the calls, so the third belongs to setScreen.
    EXPECT_NE(lines[2].get<std::string>().find("the screen stays 1920 x 1080"), std::string::npos);
    // No valid frame has run since the start, so any time on the clock would come from the
    // negative or NaN step.
    EXPECT_EQ(p.session.engine()->time().unscaledTime, 0.0);
}

TEST(PageSession, AStartInStepsRunsNothingBeforeItsLastStep) {
    Page p;
    ASSERT_TRUE(p.session.start("en", 1));
    p.seconds(5);
    p.session.beginStart("en", 1);
    EXPECT_FALSE(p.session.running()) << "beginning a start ends the run";
    // Starts at 1 to count the final call, which ends the loop without entering its body.
    int steps = 1;
    while (p.session.startStep() == game::StartProgress::More) {
        ++steps;
        EXPECT_FALSE(p.session.running());
        // Presses and frames between steps must neither reach a half-built game nor disturb the
        // start.
        EXPECT_EQ(p.session.press("/Canvas/Main/Play"), game::PressAnswer::NoSuchButton);
        p.session.frame(1.0 / 60);
    }
    EXPECT_GT(steps, 2);
    ASSERT_TRUE(p.session.running()) << p.session.logSince(0);
    EXPECT_EQ(p.session.startStep(), game::StartProgress::Started) << "a step after the start";
    p.seconds(5);
    EXPECT_EQ(p.view()["scene"], "MENU");

    testing_support::FakePage otherPage;
    game::PageSession broken{otherPage, "/no/such/content"};
    broken.beginStart("en", 1);
    game::StartProgress progress = game::StartProgress::More;
    while (progress == game::StartProgress::More)
        progress = broken.startStep();
    EXPECT_EQ(progress, game::StartProgress::Failed);
    EXPECT_FALSE(broken.running());
    // A failed start stays failed when stepped again.
    EXPECT_EQ(broken.startStep(), game::StartProgress::Failed);
    EXPECT_NE(broken.logSince(0).find("the game cannot start: "), std::string::npos);
}

TEST(PageSession, ChineseIsAnyZhVariant) {
    struct Case {
        const char* code;
        rt::Language language;
    };
    // Letter case does not matter, and "zh" must be the whole code or be followed by a separator:
    // "zh_Hant" is Chinese, "zhx" is not. An empty code falls back to English.
    const Case cases[] = {{"zh", rt::Language::Chinese},    {"zh-CN", rt::Language::Chinese},
                          {"ZH-tw", rt::Language::Chinese}, {"zh_Hant", rt::Language::Chinese},
                          {"en-US", rt::Language::English}, {"zhx", rt::Language::English},
                          {"", rt::Language::English}};
    for (const Case& c : cases)
        EXPECT_EQ(game::languageFromCode(c.code), c.language) << c.code;
}

TEST(PageSession, ChannelAnswersGivenAtOnceAcrossTheBootLoadReachTheMenu) {
    Page p;
    ASSERT_TRUE(p.session.start("en", 1));
    // Kept across frames: argsOf gives all requests so far, and this index makes sure each is
    // answered once, right after the frame that made it.
    size_t answered = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        p.session.frame(1.0 / 60);
        const auto asked = p.page.argsOf("channelInfo");
        for (; answered < asked.size(); ++answered)
            p.session.answerChannel(asked[answered].at(0).get<int32_t>(),
                                    R"({"initChannel": 1, "mail": "a@b", "showAdIcon": true})");
    }
    EXPECT_EQ(p.view()["scene"], "MENU");
    // Without this the test would also pass if the game had never asked.
    EXPECT_GT(answered, 0u);
}

}  // namespace
