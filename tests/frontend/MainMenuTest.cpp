#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/OnEnalble.h"
#include "frontend/QzMENU_MANAGER.h"
#include "frontend/QzMainMenuScript.h"
#include "game/GameTypes.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/ui/Button.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/support/TestEngine.h"

using rt::AdPlacement;

namespace {

constexpr int kStars = 5;

// The main menu: the two menu scripts, their panels and a five-star rating widget.
struct Menu {
    QzMENU_MANAGER* manager = nullptr;
    QzMainMenuScript* main = nullptr;
    rt::SceneObject* exitPanal = nullptr;
    rt::SceneObject* logoutPanal = nullptr;
    rt::SceneObject* moreApps = nullptr;
    rt::SceneObject* rateUs = nullptr;
    rt::SceneObject* submit = nullptr;
    rt::SoundSource* music = nullptr;
    std::vector<rt::SceneObject*> empty, filled;
};

Menu buildMenu(rt::Scene& s) {
    Menu m;
    auto hidden = [&](const std::string& name) {
        rt::SceneObject& o = s.createObject(name);
        o.setActive(false);
        return &o;
    };
    m.exitPanal = hidden("ExitPanel");
    m.logoutPanal = hidden("LogoutPanel");
    m.moreApps = hidden("MoreApps");
    m.rateUs = hidden("RateUs");
    m.submit = hidden("Submit");
    for (int i = 0; i < kStars; ++i) {
        m.empty.push_back(&s.createObject("Empty" + std::to_string(i)));
        m.filled.push_back(hidden("Filled" + std::to_string(i)));
    }
    rt::SceneObject& menu = s.createObject("Menu");
    m.music = &menu.addComponent<rt::SoundSource>();
    m.manager = &menu.addComponent<QzMENU_MANAGER>();
    m.manager->exitPanal = m.exitPanal;
    m.manager->logoutPanal = m.logoutPanal;
    m.main = &menu.addComponent<QzMainMenuScript>();
    m.main->MoreAppsPanel = m.moreApps;
    m.main->RateUsPanel = m.rateUs;
    m.main->Gamesounds = m.music;
    m.main->EmptyStars = m.empty;
    m.main->FilledStars = m.filled;
    m.main->submitButton = m.submit;
    return m;
}

class MainMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        frontend_tests::setGameBuildList(*t);
    }
    Menu open() {
        auto s = std::make_unique<rt::Scene>("MENU", 1);
        Menu m = buildMenu(*s);
        t.open(std::move(s));
        t.frames(1);
        return m;
    }
    std::vector<bool> filledShown(const Menu& m) const {
        std::vector<bool> out;
        for (auto* f : m.filled)
            out.push_back(f->activeSelf());
        return out;
    }

    testing_support::TestEngine t;
};

TEST_F(MainMenu, FirstFrameKeepsTheDisplayAwakeAndAppliesTheStoredSoundSetting) {
    struct Case {
        bool stored;
        int32_t sound;
        float volume;
    };
    for (Case c :
         {Case{false, 0, 1.0f}, Case{true, 0, 1.0f}, Case{true, 1, 0.0f}, Case{true, 7, 0.0f}}) {
        SCOPED_TRACE(c.sound);
        t.store.clear();
        if (c.stored)
            t.store.write("sound", c.sound);
        t->setListenerVolume(0.5f);
        open();
        EXPECT_EQ(t->listenerVolume(), c.volume);
        EXPECT_TRUE(t.platform.displayKeptAwake);
    }
}

TEST_F(MainMenu, SoundOnMutesSoundOffUnmutesAndTheSettingHoldsForTheNextRun) {
    Menu m = open();
    m.manager->OnButtunClick("SOUNDON");
    EXPECT_EQ(t.store.read("sound"), 1);
    EXPECT_EQ(t->listenerVolume(), 0.0f);

    // Leaving and starting the game again: full volume until the menu's first frame.
    frontend_tests::restartProcess(t);
    frontend_tests::setGameBuildList(*t);
    EXPECT_EQ(t->listenerVolume(), 1.0f);
    m = open();
    EXPECT_EQ(t->listenerVolume(), 0.0f);

    m.manager->OnButtunClick("SOUNDOFF");
    EXPECT_EQ(t.store.read("sound"), 0);
    EXPECT_EQ(t->listenerVolume(), 1.0f);
}

TEST_F(MainMenu, ExitPanelButtonsAndTheQuitPaths) {
    Menu m = open();
    m.manager->OnButtunClick("EXIT");
    EXPECT_TRUE(m.exitPanal->activeSelf());
    m.logoutPanal->setActive(true);

    // "YES" hands leaving over to the channel package and does nothing else.
    m.manager->OnButtunClick("YES");
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::Quit});
    EXPECT_FALSE(t->quitRequested());
    EXPECT_TRUE(m.exitPanal->activeSelf());

    m.manager->OnButtunClick("NO");
    EXPECT_FALSE(m.exitPanal->activeSelf());
    EXPECT_FALSE(m.logoutPanal->activeSelf());
    EXPECT_EQ(t.channel.placements().back(), AdPlacement::Home);

    m.main->YesExit();
    EXPECT_TRUE(t->quitRequested());
    EXPECT_TRUE(t.platform.quitRequested);
}

TEST_F(MainMenu, OtherButtonNamesChangeNothing) {
    Menu m = open();
    m.exitPanal->setActive(true);
    for (const char* name : {"PRIVACY", "soundon", "Yes", "EXIT ", ""}) {
        m.manager->OnButtunClick(name);
    }
    m.main->No();
    m.main->OnSubmit();
    m.main->OnMoreAppsPanel();
    EXPECT_TRUE(t.store.values().empty());
    EXPECT_TRUE(t.channel.placements().empty());
    EXPECT_EQ(t->listenerVolume(), 1.0f);
    EXPECT_TRUE(m.exitPanal->activeSelf());
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(MainMenu, LinksComeFromTheSettingsAndAnEmptyLinkIsRefused) {
    Menu m = open();
    m.manager->OnButtunClick("RATE");
    m.main->MoreAppsLink();
    EXPECT_TRUE(t.platform.openedUrls.empty());
    EXPECT_EQ(frontend_tests::errorLines(*t).size(), 2u);

    t->settings().set("rating_link", "https://example.org/rate");
    t->settings().set("more_games_link", "https://example.org/more");
    m.manager->OnButtunClick("RATE");
    m.manager->OnButtunClick("MORE");
    m.main->RateUsLink();
    m.main->MoreAppsLink();
    EXPECT_EQ(t.platform.openedUrls,
              (std::vector<std::string>{"https://example.org/rate", "https://example.org/more",
                                        "https://example.org/rate", "https://example.org/more"}));
}

TEST_F(MainMenu, PanelsPlayAndTheMenuToggle) {
    Menu m = open();
    m.main->MoreApps();
    m.main->RateUs();
    EXPECT_TRUE(m.moreApps->activeSelf());
    EXPECT_TRUE(m.rateUs->activeSelf());
    m.main->OnCancel();
    EXPECT_FALSE(m.moreApps->activeSelf());

    m.main->EnableMenu(m.exitPanal);
    EXPECT_TRUE(m.exitPanal->activeSelf());
    m.main->EnableMenu(m.exitPanal);
    EXPECT_FALSE(m.exitPanal->activeSelf());

    m.main->Play();
    EXPECT_EQ(m.music->volume, 0.0f);
    t.frames(1);
    EXPECT_EQ(frontend_tests::activeSceneName(*t), "vehicleSelection");
}

TEST_F(MainMenu, FirstFrameClearsTheFlagsAndPrivacyPolicyClearsItsOwn) {
    auto s = std::make_unique<rt::Scene>("MENU", 1);
    Menu m = buildMenu(*s);
    m.main->isExit = m.main->isLevelSelection = m.main->isSettingsPanel = true;
    m.main->isPrivacyPolicy = true;
    t.open(std::move(s));
    t.frames(1);
    EXPECT_FALSE(m.main->isExit || m.main->isLevelSelection || m.main->isSettingsPanel);
    EXPECT_TRUE(m.main->isPrivacyPolicy);
    m.main->PrivacyPolicy();
    EXPECT_FALSE(m.main->isPrivacyPolicy);
    EXPECT_TRUE(QzMainMenuScript::PPolicy);
}

TEST_F(MainMenu, ButtonsReachTheMenuScriptsByOperationName) {
    Menu m = open();
    rt::SceneObject* menu = m.manager->gameObject();
    auto& b = menu->scene().createObject("SoundButton").addComponent<rt::Button>();
    b.onClick = {{menu, "QzMENU_MANAGER", "OnButtunClick", rt::Value("SOUNDON")},
                 {menu, "QzMainMenuScript", "EnableMenu", rt::Value(m.exitPanal)},
                 {menu, "QzMainMenuScript", "ActivateStars", rt::Value(int32_t{1})}};
    EXPECT_EQ(b.press(), rt::PressResult::Pressed);
    EXPECT_EQ(t->listenerVolume(), 0.0f);
    EXPECT_TRUE(m.exitPanal->activeSelf());
    EXPECT_EQ(filledShown(m), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(MainMenu, StarWidgetFillsUpToThePressedStarAndOffersSubmitFromTheFourth) {
    Menu m = open();
    m.main->ActivateStars(2);
    EXPECT_EQ(filledShown(m), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FALSE(m.submit->activeSelf());

    m.main->ActivateStars(3);
    EXPECT_EQ(filledShown(m), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(m.submit->activeSelf());

    m.main->ActivateStars(4);
    m.main->ActivateStars(0);
    EXPECT_EQ(filledShown(m), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(m.submit->activeSelf());

    m.main->ActivateStars(4);
    m.main->ActivateStars(-1);
    EXPECT_EQ(filledShown(m), std::vector<bool>(kStars, false));
    EXPECT_FALSE(m.submit->activeSelf());

    for (auto* e : m.empty)
        e->setActive(false);
    m.main->ActivateStars(4);
    m.main->OnReset();
    EXPECT_EQ(filledShown(m), std::vector<bool>(kStars, false));
    EXPECT_FALSE(m.submit->activeSelf());
    for (auto* e : m.empty)
        EXPECT_TRUE(e->activeSelf());
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(MainMenu, AStarBeyondTheWidgetIsAConfigurationErrorNamingFieldAndIndex) {
    Menu m = open();
    m.main->ActivateStars(INT32_MAX);
    EXPECT_EQ(filledShown(m), std::vector<bool>(kStars, true));
    std::vector<std::string> errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("QzMainMenuScript"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("FilledStars has no entry 5"), std::string::npos) << errors[0];
}

TEST_F(MainMenu, ExitButtonShowsTwoAndAHalfSecondsAfterThePanelFirstShows) {
    auto s = std::make_unique<rt::Scene>("MENU", 1);
    rt::SceneObject& panel = s->createObject("ExitPanel");
    panel.setActive(false);
    rt::SceneObject& exitButton = s->createObject("ExitButton");
    exitButton.setActive(false);
    panel.addComponent<OnEnalble>().ExitButton = &exitButton;
    t.open(std::move(s));
    t.frames(1);

    panel.setActive(true);
    t.seconds(1.0);
    panel.setActive(false);
    t.seconds(1.0);
    panel.setActive(true);
    t.seconds(0.4);
    EXPECT_FALSE(exitButton.activeSelf());
    t.seconds(0.1);
    EXPECT_TRUE(exitButton.activeSelf());
    panel.setActive(false);
    t.seconds(5.0);
    EXPECT_TRUE(exitButton.activeSelf());
}

}  // namespace
