#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel/AdsManager.h"
#include "game/GameTypes.h"
#include "runtime/ads/InProcessAdsSdk.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/support/TestEngine.h"

using rt::AdKind;
using testing_support::TestEngine;

namespace {

using Records = std::vector<std::pair<AdKind, std::string>>;

Records records(const std::vector<rt::InProcessAdsSdk::Record>& list) {
    Records out;
    for (const auto& r : list)
        out.emplace_back(r.kind, r.adUnitId);
    return out;
}

std::unique_ptr<rt::Scene> sceneWithManager(const std::string& name) {
    auto scene = std::make_unique<rt::Scene>(name);
    scene->createObject("Ads").addComponent<AdsManager>();
    return scene;
}

class AdsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        t->settings().set("ads.banner_id", "unit-banner");
        t->settings().set("ads.interstitial_id", "unit-interstitial");
        t->settings().set("ads.rewarded_id", "unit-rewarded");
    }

    AdsManager& start() {
        t.open(sceneWithManager("MENU"));
        t.frames(1);
        return *AdsManager::instance;
    }

    TestEngine t;
    rt::InProcessAdsSdk& sdk = rt::installInProcessAdsSdk(*t, {/*loadDelay=*/1.0});
};

TEST_F(AdsManagerTest, TheFirstFrameStartsTheSdkAndPreloadsBothAdvertisements) {
    AdsManager& ads = start();
    EXPECT_EQ(ads.bannerId, "unit-banner");
    EXPECT_EQ(sdk.initializeCalls(), 1);
    const Records both{{AdKind::Interstitial, "unit-interstitial"},
                       {AdKind::Rewarded, "unit-rewarded"}};
    EXPECT_EQ(records(sdk.created()), both);
    EXPECT_EQ(records(sdk.loadsStarted()), both);
    ASSERT_TRUE(ads.rewarded);
    EXPECT_EQ(ads.rewarded->loaded.handlerCount(), 1u);
    EXPECT_EQ(ads.rewarded->rewardEarned.handlerCount(), 1u);
    EXPECT_EQ(ads.rewarded->closed.handlerCount(), 1u);
    EXPECT_FALSE(ads.bannerView);

    t.seconds(1.1);
    EXPECT_TRUE(ads.interstitial->isLoaded());
    EXPECT_TRUE(ads.rewarded->isLoaded());
    EXPECT_TRUE(sdk.shown().empty());
}

TEST_F(AdsManagerTest, ALoadedRewardedAdvertisementIsShownOnceAndNothingNewIsRequested) {
    AdsManager& ads = start();
    t.seconds(1.1);
    ads.ShowInterstitialAd();
    ads.ShowRewardedAd();
    t.seconds(2.0);  // watched, rewarded and closed: the empty handlers do nothing
    EXPECT_EQ(records(sdk.shown()), (Records{{AdKind::Rewarded, "unit-rewarded"}}));
    EXPECT_EQ(sdk.created().size(), 2u);
    EXPECT_TRUE(t.store.values().empty());

    // Once shown it is no longer loaded: the next press asks for a new one.
    ads.ShowRewardedAd();
    EXPECT_EQ(sdk.created().size(), 3u);
    EXPECT_EQ(sdk.shown().size(), 1u);
}

TEST_F(AdsManagerTest, ShowingBeforeTheFirstLoadCompletesReplacesTheRewardedAdvertisement) {
    AdsManager& ads = start();
    const rt::RewardedAd* first = ads.rewarded.get();
    ads.typeInfo().requireOperation("ShowRewardedAd").call(&ads, rt::Value());
    EXPECT_TRUE(sdk.shown().empty());
    ASSERT_TRUE(ads.rewarded);
    EXPECT_NE(ads.rewarded.get(), first);
    EXPECT_FALSE(ads.rewarded->isLoaded());
    EXPECT_EQ(records(sdk.loadsStarted()).back(),
              std::make_pair(AdKind::Rewarded, std::string("unit-rewarded")));
    EXPECT_EQ(ads.rewarded->loaded.handlerCount(), 1u);

    t.seconds(1.1);
    EXPECT_TRUE(ads.rewarded->isLoaded());
    ads.ShowRewardedAd();
    EXPECT_EQ(sdk.shown().size(), 1u);
}

TEST_F(AdsManagerTest, AFailedLoadIsNotNoticedUntilAShowFindsNothingLoaded) {
    sdk.failNextLoads(2);  // the interstitial and the rewarded one
    AdsManager& ads = start();
    t.seconds(1.1);
    EXPECT_EQ(sdk.loadsFailed().size(), 2u);
    EXPECT_TRUE(frontend_tests::errorLines(*t).empty());
    ads.ShowRewardedAd();
    EXPECT_TRUE(sdk.shown().empty());
    EXPECT_EQ(sdk.created().size(), 3u);
}

TEST_F(AdsManagerTest, OneManagerLivesAcrossScenesThatHoldOneToo) {
    AdsManager& first = start();
    t.open(sceneWithManager("vehicleSelection"));
    t.frames(2);
    t.open(std::make_unique<rt::Scene>("LEVEL"));
    t.frames(2);

    const auto live = t->componentsOfType<AdsManager>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], &first);
    EXPECT_EQ(AdsManager::instance, &first);
    EXPECT_EQ(sdk.initializeCalls(), 1);  // the copy never started
}

TEST_F(AdsManagerTest, ACopyInsideARootDoesNotCarryTheRootAcrossLoads) {
    start();
    auto scene = std::make_unique<rt::Scene>("vehicleSelection");
    auto& root = scene->createObject("Managers");
    scene->createObject("Ads", &root).addComponent<AdsManager>();
    scene->createObject("Showroom", &root);
    t.open(std::move(scene));
    t.frames(1);
    t.open(std::make_unique<rt::Scene>("LEVEL"));
    t.frames(1);
    EXPECT_EQ(t->find("Managers"), nullptr);
    EXPECT_EQ(t->componentsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsManagerTest, EmptyUnitIdentifiersAreReported) {
    t->settings().set("ads.rewarded_id", "");
    start();
    const auto errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"ads.rewarded_id\" is empty"), std::string::npos) << errors[0];
}

TEST(AdsManagerWithoutSdk, EveryAttemptLogsThatNoSdkIsInstalledAndNothingElseHappens) {
    game::registerGameTypes();
    TestEngine t;
    t.open(sceneWithManager("MENU"));
    t.frames(1);
    ASSERT_NE(AdsManager::instance, nullptr);
    AdsManager::instance->ShowRewardedAd();
    AdsManager::instance->ShowInterstitialAd();
    const auto errors = frontend_tests::errorLines(*t);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no ads SDK is installed: cannot start the ads"), std::string::npos);
    EXPECT_NE(errors[1].find("cannot load a rewarded advertisement"), std::string::npos);
    EXPECT_FALSE(AdsManager::instance->rewarded);
}

}  // namespace
