#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel/AdIconScripts.h"
#include "channel/AdShowNotBtnView.h"
#include "channel/InFoScript.h"
#include "channel/LanguageImageComponent.h"
#include "game/GameTypes.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/support/TestEngine.h"

using rt::AdPlacement;
using testing_support::TestEngine;

namespace {

// The menu's channel-dependent elements as the scene sets them up: the logout button
// hidden, the privacy, more-games and mail elements shown, both panels closed.
InFoScript& buildMenu(rt::Scene& s) {
    auto& info = s.createObject("Info").addComponent<InFoScript>();
    info.SHOWEX = &s.createObject("ExitPanel");
    info.SHOWEX->setActive(false);
    info.SHOWLOG = &s.createObject("Logout");
    info.SHOWLOG->setActive(false);
    info.YINSIcl = &s.createObject("Privacy");
    info.MOREGAME = &s.createObject("MoreGames");
    info.EMAil = &s.createObject("MailRow");
    info.email = &s.createObject("Mail", info.EMAil).addComponent<rt::Label>();
    info.email->setText("scene text");
    info.logoutScreen = &s.createObject("LogoutPanel");
    info.logoutScreen->setActive(false);
    info.exitScreen = &s.createObject("ExitScreen");
    return info;
}

void callOp(rt::Component& c, const std::string& op, const rt::Value& arg = {}) {
    c.typeInfo().requireOperation(op).call(&c, arg);
}

class ChannelGlue : public ::testing::Test {
  protected:
    void SetUp() override { game::registerGameTypes(); }

    InFoScript& openMenu() {
        auto scene = std::make_unique<rt::Scene>("MENU");
        InFoScript& info = buildMenu(*scene);
        t.open(std::move(scene));
        return info;
    }

    TestEngine t;
};

TEST_F(ChannelGlue, OnlyShowLogoutShowsTheLogoutButtonAndHidesTheOthersWhenTheAnswerComes) {
    t.channel.settings().info.showLogout = true;
    InFoScript& info = openMenu();

    t.frames(1);  // asked, not yet answered: the scene's own state
    EXPECT_EQ(t.channel.channelInfoRequests(), 1u);
    EXPECT_FALSE(info.SHOWLOG->activeSelf());
    EXPECT_TRUE(info.YINSIcl->activeSelf());
    EXPECT_EQ(info.email->text(), "scene text");

    t.seconds(1.0);
    EXPECT_TRUE(info.SHOWLOG->activeSelf());
    EXPECT_FALSE(info.YINSIcl->activeSelf());
    EXPECT_FALSE(info.MOREGAME->activeSelf());
    EXPECT_FALSE(info.EMAil->activeSelf());
    EXPECT_FALSE(info.SHOWEX->activeSelf());
    EXPECT_TRUE(t.channel.placements().empty());
}

TEST_F(ChannelGlue, EveryFlagFollowsItsSetting) {
    rt::ChannelInfo& c = t.channel.settings().info;
    c.ysclBtn = c.moreGames = c.showMail = true;
    InFoScript& info = openMenu();
    t.seconds(1.0);
    EXPECT_FALSE(info.SHOWLOG->activeSelf());
    EXPECT_TRUE(info.YINSIcl->activeSelf());
    EXPECT_TRUE(info.MOREGAME->activeSelf());
    EXPECT_TRUE(info.EMAil->activeSelf());
}

TEST(ChannelGlueMail, TheMailLineIsThePrefixOfTheLanguageAndTheAddressWithNoBlank) {
    game::registerGameTypes();
    struct Case {
        rt::Language language;
        std::string mail;
        std::string line;
    };
    const Case cases[] = {
        {rt::Language::English, "", "email:"},
        {rt::Language::English, "help@example.com", "email:help@example.com"},
        {rt::Language::Chinese, "help@example.com", "客服邮箱:help@example.com"},
        {rt::Language::Chinese, "", "客服邮箱:"},
        // Channel texts are shown as they come, markup and all.
        {rt::Language::English, "<b>x</b>", "email:<b>x</b>"},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.channel.settings().language = c.language;
        t.channel.settings().info.mail = c.mail;
        auto scene = std::make_unique<rt::Scene>("MENU");
        InFoScript& info = buildMenu(*scene);
        t.open(std::move(scene));
        t.seconds(1.0);
        EXPECT_EQ(info.email->text(), c.line) << "mail \"" << c.mail << "\"";
    }
}

TEST_F(ChannelGlue, ShowExitFollowsTheExitSettingOfItsOwnAnswer) {
    InFoScript& info = openMenu();
    t.seconds(1.0);
    t.channel.forgetRecords();

    // showExit false: the package takes over leaving, the game shows nothing.
    callOp(info, "ShowExit", rt::Value(true));
    t.seconds(1.0);
    EXPECT_FALSE(info.SHOWEX->activeSelf());
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::Quit});

    // The settings are asked anew on each press.
    t.channel.forgetRecords();
    t.channel.settings().info.showExit = true;
    callOp(info, "ShowExit", rt::Value(false));
    t.seconds(1.0);
    EXPECT_TRUE(info.SHOWEX->activeSelf());
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::Common});
}

TEST_F(ChannelGlue, ShowExitWithoutAnAnswerDoesNothing) {
    t.channel.settings().answerDelay = 1e6;  // the package never answers within the test
    InFoScript& info = openMenu();
    t.frames(1);
    callOp(info, "ShowExit", rt::Value(true));
    t.seconds(5.0);
    EXPECT_FALSE(info.SHOWEX->activeSelf());
    EXPECT_TRUE(t.channel.placements().empty());
    EXPECT_FALSE(t.platform.quitRequested);
}

TEST_F(ChannelGlue, AnAnswerAfterTheSceneIsGoneDoesNothing) {
    InFoScript& info = openMenu();
    t.frames(1);
    callOp(info, "ShowExit", rt::Value(true));
    t.open(std::make_unique<rt::Scene>("LEVEL"));
    t.seconds(1.0);
    EXPECT_TRUE(t.channel.placements().empty());
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(ChannelGlue, ButtonOperationsSendTheirPlacements) {
    struct Case {
        const char* op;
        AdPlacement placement;
    };
    const Case cases[] = {
        {"sLOGOUT", AdPlacement::Common},
        {"LOGout", AdPlacement::Logout},
        {"yscl", AdPlacement::Privacy},
        {"moregames", AdPlacement::MoreGames},
    };
    InFoScript& info = openMenu();
    t.frames(1);
    for (const Case& c : cases) {
        t.channel.forgetRecords();
        callOp(info, c.op);
        EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{c.placement}) << c.op;
    }
    EXPECT_TRUE(info.logoutScreen->activeSelf());  // sLOGOUT opened the confirmation
    for (const char* op : {"ShowMail", "ShowLogOut", "YSCL", "MoreGs"}) {
        t.channel.forgetRecords();
        callOp(info, op, rt::Value(true));
        EXPECT_TRUE(t.channel.placements().empty()) << op;
    }
}

TEST_F(ChannelGlue, AnUnsetElementIsReportedAndTheOthersStillFollow) {
    auto scene = std::make_unique<rt::Scene>("MENU");
    InFoScript& info = buildMenu(*scene);
    info.SHOWLOG = nullptr;
    info.email = nullptr;
    t.open(std::move(scene));
    t.seconds(1.0);
    EXPECT_FALSE(info.YINSIcl->activeSelf());
    const auto errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("SHOWLOG is not set"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("email is not set"), std::string::npos) << errors[1];
}

// ---- ad icons ---------------------------------------------------------------------------

TEST_F(ChannelGlue, WhicheverAnswerComesFirstHidesEveryShownAdIcon) {
    auto scene = std::make_unique<rt::Scene>("MENU");
    rt::Scene& s = *scene;
    auto& first = s.createObject("Icon0");
    first.addComponent<AdIconScripts>();
    t.open(std::move(scene));
    t.channel.settings().answerDelay = 5.0;
    t.frames(1);  // the first icon asks, answered in 5 s

    // Two more icons appear and ask; their answers come first.
    t.channel.settings().answerDelay = 0.5;
    auto& second = s.createObject("Icon1");
    second.addComponent<AdIconScripts>();
    auto& third = s.createObject("Icon2");
    third.addComponent<AdIconScripts>();
    t.frames(1);
    EXPECT_EQ(t.channel.channelInfoRequests(), 3u);
    EXPECT_TRUE(first.activeSelf());

    t.seconds(0.6);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(third.activeSelf());

    t.seconds(5.0);  // the later answers find nothing left to hide
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
}

TEST_F(ChannelGlue, AnAdIconAlreadyHiddenKeepsItsStateAndShownOnesStayShown) {
    t.channel.settings().info.showAdIcon = true;
    auto scene = std::make_unique<rt::Scene>("MENU");
    auto& shown = scene->createObject("Shown");
    shown.addComponent<AdIconScripts>();
    auto& hidden = scene->createObject("Hidden");
    hidden.addComponent<AdIconScripts>();
    hidden.setActive(false);
    t.open(std::move(scene));
    t.seconds(1.0);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
}

TEST_F(ChannelGlue, TheIconAdViewAsksForTheIconAdvertisementOnItsFirstFrame) {
    auto scene = std::make_unique<rt::Scene>("MENU");
    scene->createObject("IconView").addComponent<AdShowNotBtnView>();
    t.open(std::move(scene));
    EXPECT_TRUE(t.channel.iconAds().empty());
    t.frames(2);
    EXPECT_EQ(t.channel.iconAds(), std::vector<std::string>{"0_100"});
}

// ---- language pictures ------------------------------------------------------------------

LanguageImageComponent& addPicture(rt::Scene& s, const std::string& name, rt::SceneObject* parent) {
    auto& o = s.createObject(name, parent);
    o.addComponent<rt::Image>().setSprite("scene");
    auto& pic = o.addComponent<LanguageImageComponent>();
    pic.ChineseSprite = "title_zh";
    pic.EnglishSprite = "title_en";
    return pic;
}

TEST(ChannelGlueLanguage, EveryPictureShownOrHiddenShowsTheCurrentLanguageAfterALoad) {
    game::registerGameTypes();
    for (rt::Language language : {rt::Language::Chinese, rt::Language::English}) {
        TestEngine t;
        t.channel.settings().language = language;
        t.channel.setSceneLoadedHook(&LanguageImageComponent::tellAll);
        auto scene = std::make_unique<rt::Scene>("MENU");
        auto& panel = scene->createObject("Panel");
        panel.setActive(false);
        auto& onPanel = addPicture(*scene, "OnHiddenPanel", &panel);
        auto& shown = addPicture(*scene, "Shown", nullptr);
        t.open(std::move(scene));

        const std::string want = language == rt::Language::Chinese ? "title_zh" : "title_en";
        EXPECT_EQ(shown.gameObject()->getComponent<rt::Image>()->sprite(), want);
        EXPECT_EQ(onPanel.gameObject()->getComponent<rt::Image>()->sprite(), want);
        panel.setActive(true);
        t.frames(1);
        EXPECT_EQ(onPanel.gameObject()->getComponent<rt::Image>()->sprite(), want);
    }
}

TEST_F(ChannelGlue, APictureWithoutAnImageIsReported) {
    t.channel.setSceneLoadedHook(&LanguageImageComponent::tellAll);
    auto scene = std::make_unique<rt::Scene>("MENU");
    scene->createObject("Bare").addComponent<LanguageImageComponent>();
    t.open(std::move(scene));
    t.frames(1);
    const auto errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LanguageImageComponent on /Bare"), std::string::npos) << errors[0];
}

}  // namespace
