// The save store, channel package and platform of the browser build, over a fake page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/host/BrowserProgressStore.h"
#include "runtime/host/ChannelInfoJson.h"
#include "runtime/host/WebChannel.h"
#include "runtime/host/WebPlatform.h"
#include "tests/support/FakePage.h"

namespace {

using nlohmann::json;
using testing_support::FakePage;

// Keeps the order of the log, so a test can index the lines by the order in which the problems
// came up, and drops lines of other levels so that they cannot disturb a count.
std::vector<std::string> errorsOf(const rt::Log& log) {
    std::vector<std::string> out;
    for (const rt::LogLine& l : log.lines())
        if (l.level == rt::LogLevel::Error)
            out.push_back(l.text);
    return out;
}

// An engine over the page's store, channel and platform, with the page's errors in its log.
struct PageEngine {
    // Declared first because the store, channel and platform are built on it and the engine on
    // them. Members are destroyed in reverse order, so the engine goes before the services it
    // points to and the page goes last.
    FakePage page;
    rt::BrowserProgressStore store{page};
    rt::WebChannel channel{page, rt::Language::English};
    rt::WebPlatform platform{page};
    rt::Engine engine{rt::EngineServices{&store, &channel, &platform, 1}};

    PageEngine() {
        // The sink captures this object's address, so a PageEngine has to stay where it was built;
        // the tests make it in place. It is set in the body, once the engine and its log exist.
        page.setErrorSink([this](std::string_view line) { engine.log().error(line); });
    }
    std::vector<std::string> errors() { return errorsOf(engine.log()); }
};

TEST(BrowserProgressStore, ReadsOnlyThirtyTwoBitIntegersAndSaysWhatItCannotRead) {
    struct Case {
        const char* name;
        json held;  // null: nothing under the key
        int32_t expected;
        bool reported;
    };
    // The numeric limits are tested from both sides: 2147483647 is read and 2147483648 is refused.
    // No case holds -5, the fallback given to read, so getting -5 back shows that the fallback was
    // used.
    const Case cases[] = {
        {"missing", nullptr, -5, false},
        {"plain", 120, 120, false},
        {"lowest", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), false},
        {"highest", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
         false},
        {"too big", 2147483648LL, -5, true},
        {"too small", -2147483649LL, -5, true},
        {"fraction", 2.5, -5, true},
        {"text", "12", -5, true},
        {"not finite", "NaN", -5, true},
        {"object", json{{"v", 1}}, -5, true},
    };
    for (const Case& c : cases) {
        // A new engine per case starts with an empty page store and an empty log, so the error
        // count below belongs to this case alone.
        PageEngine p;
        // A null case leaves the key out instead of storing a JSON null. A missing key falls back
        // in silence, while a value that cannot be read falls back with an error.
        if (!c.held.is_null())
            p.page.store["Coins"] = c.held;
        EXPECT_EQ(p.store.read("Coins", -5), c.expected) << c.name;
        const auto errors = p.errors();
        // Has to stop the test on a mismatch, since errors[0] is read next.
        ASSERT_EQ(errors.size(), c.reported ? 1u : 0u) << c.name;
        if (c.reported) {
            EXPECT_NE(errors[0].find("\"Coins\""), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("not a 32-bit integer"), std::string::npos) << errors[0];
        }
    }
}

TEST(BrowserProgressStore, WritesThroughThePageAndSurvivesAPageWithoutAStore) {
    PageEngine p;
    p.store.write("Coins", 7);
    EXPECT_EQ(p.page.store.at("Coins"), 7);
    EXPECT_EQ(p.store.read("Coins"), 7);
    p.store.clear();
    EXPECT_TRUE(p.page.store.empty());

    // From here both page functions fail. The read has to give its fallback, 3, the write has to
    // return normally, and each call logs one error, the read's first.
    p.page.failing = {"storeRead", "storeWrite"};
    EXPECT_EQ(p.store.read("Mode", 3), 3);
    p.store.write("Mode", 1);
    const auto errors = p.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "the page's storeRead failed: storeRead is not a function");
}

TEST(WebChannel, RewardedAnswersArriveInThePumpOncePerRequest) {
    PageEngine p;
    std::vector<bool> results;
    p.channel.PlayRewardedVideo("coins", [&](bool granted) { results.push_back(granted); });
    p.channel.PlayRewardedVideo("unLock", [&](bool granted) { results.push_back(granted); });
    const auto asked = p.page.argsOf("rewardedVideo");
    ASSERT_EQ(asked.size(), 2u);
    // The page gets the request's id as the first argument and has to quote it in its answer; that
    // is how an answer finds its callback.
    const int first = asked[0][0], second = asked[1][0];
    EXPECT_NE(first, second);
    EXPECT_EQ(asked[1][1], "unLock");

    // The later request is answered first, so the results have to follow the order of the answers
    // and not that of the requests.
    p.channel.answerRewarded(second, false);
    EXPECT_TRUE(results.empty()) << "answers wait for the engine's pump";
    p.engine.frame(0.016f);
    EXPECT_EQ(results, std::vector<bool>{false});

    // The first answer used this id up, so this one is dropped, as is the one for an id never
    // handed out. Of the three answers only the one for the first request is delivered, which
    // makes the results false, true.
    p.channel.answerRewarded(second, true);  // again
    p.channel.answerRewarded(4711, true);    // never asked
    p.channel.answerRewarded(first, true);
    p.engine.frame(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    const auto errors = p.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("rewarded video request " + std::to_string(second) + " is ignored"),
              std::string::npos);
    EXPECT_NE(errors[1].find("request 4711 is ignored"), std::string::npos);
    EXPECT_EQ(p.channel.waitingRequests(), 0u);
}

TEST(WebChannel, AMalformedChannelAnswerIsRefusedAndTheRequestStaysOpen) {
    PageEngine p;
    std::vector<rt::ChannelInfo> infos;
    p.channel.RequestChannelInfo([&](const rt::ChannelInfo& info) { infos.push_back(info); });
    const int id = p.page.argsOf("channelInfo").at(0).at(0);

    // A text where a boolean belongs. The refusal must not use the request up, because the same id
    // is answered properly below.
    p.channel.answerChannel(id, R"({"showMail": "yes"})");
    p.engine.frame(0.016f);
    EXPECT_TRUE(infos.empty());
    ASSERT_EQ(p.errors().size(), 1u);
    EXPECT_NE(p.errors()[0].find("\"showMail\" must be true or false"), std::string::npos)
        << p.errors()[0];

    p.channel.answerChannel(id,
                            R"({"showMail": true, "mail": "help@example.com", "initChannel": 3})");
    // The good answer closed the request, so this one is logged as the second error and the
    // callback does not run again.
    p.channel.answerChannel(id, "{}");  // a second answer to the same request
    p.engine.frame(0.016f);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].showMail);
    EXPECT_EQ(infos[0].mail, "help@example.com");
    EXPECT_EQ(infos[0].initChannel, 3);
    EXPECT_EQ(p.errors().size(), 2u);
}

TEST(WebChannel, ANewRunForgetsTheRequestsOfTheLastOne) {
    PageEngine p;
    int delivered = 0;
    p.channel.PlayRewardedVideo("restart", [&](bool) { ++delivered; });
    const int old = p.page.argsOf("rewardedVideo").at(0).at(0);
    p.channel.restart(rt::Language::Chinese);
    EXPECT_EQ(p.channel.CurrentLanguage(), rt::Language::Chinese);
    p.channel.PlayRewardedVideo("restart", [&](bool) { ++delivered; });
    const int fresh = p.page.argsOf("rewardedVideo").at(1).at(0);
    // Both requests share one counter, so the 0 below shows that the old answer reached neither
    // the forgotten callback nor the new one.
    EXPECT_NE(old, fresh) << "a late answer of the last run must not reach this one";
    p.channel.answerRewarded(old, true);
    p.engine.frame(0.016f);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(p.errors().size(), 1u);
}

TEST(WebChannel, PassesPlacementsAlertsAndIconAdsToThePage) {
    PageEngine p;
    p.channel.NotifyPlacement(rt::AdPlacement::LevelChoose);
    p.channel.ShowAlert("<b>Reward</b> granted");
    p.channel.ShowIconAd("0_100");
    ASSERT_EQ(p.page.calls.size(), 3u);
    EXPECT_EQ(p.page.calls[0].args, json::array({"LevelChoose"}));
    EXPECT_EQ(p.page.calls[1].args, json::array({"<b>Reward</b> granted"}));
    EXPECT_EQ(p.page.calls[2].function, "iconAd");
}

TEST(WebPlatform, OnlyWebLinksReachThePage) {
    PageEngine p;
    p.engine.openUrl("https://example.com/game");
    // Called on the platform directly, so the refusal and the one error counted below come from
    // the platform itself.
    p.platform.openUrl("javascript:alert(1)");  // even past the engine's own check
    p.engine.quit();
    p.platform.keepDisplayAwake();
    p.platform.releaseUnusedAssets();
    std::vector<std::string> functions;
    for (const auto& c : p.page.calls)
        functions.push_back(c.function);
    // Three entries for five calls: the refused link and releaseUnusedAssets reach no page
    // function.
    EXPECT_EQ(functions, (std::vector<std::string>{"openUrl", "quit", "keepAwake"}));
    EXPECT_EQ(p.page.argsOf("openUrl").at(0), json::array({"https://example.com/game"}));
    EXPECT_EQ(p.errors().size(), 1u);
}

TEST(ChannelInfoJson, SaysWhereAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{\"showExit\": true,\n \"platform\": \"two\"}",
         "answer:2: channel setting \"platform\" must be a whole number"},
        {"{\"language\": \"zh\"}",
         "answer:1: channel setting \"language\" is unknown (known: initChannel, mail,"},
        {"{\"showExit\": tru}", "answer:1: not valid JSON"},
        {"[1]", "answer: the channel settings are one JSON object"},
        {"{\"initChannel\": 4294967296}", "must fit in 32 bits"},
    };
    for (const Case& c : cases) {
        try {
            rt::parseChannelInfo(c.json, "answer");
            // Reached only when the parser accepts the text without throwing.
            ADD_FAILURE() << c.json << " was read";
        } catch (const rt::ChannelSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Settings the text does not name keep their defaults, so showExit stays false.
    rt::ChannelInfo info = rt::parseChannelInfo(R"({"moreGames": true, "platform": 2})", "answer");
    EXPECT_TRUE(info.moreGames);
    EXPECT_EQ(info.platform, 2);
    EXPECT_FALSE(info.showExit);
}

}  // namespace
