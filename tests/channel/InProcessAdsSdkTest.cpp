#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/ads/InProcessAdsSdk.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// What the events of one rewarded advertisement say, in order.
Journal watch(rt::RewardedAd& ad) {
    auto journal = std::make_shared<std::vector<std::string>>();
    ad.loaded.add(
        [journal](rt::RewardedAd&, const rt::AdEventArgs&) { journal->push_back("loaded"); });
    ad.failedToLoad.add(
        [journal](rt::RewardedAd&, const rt::AdError&) { journal->push_back("failed"); });
    ad.rewardEarned.add(
        [journal](rt::RewardedAd&, const rt::AdReward&) { journal->push_back("reward"); });
    ad.closed.add(
        [journal](rt::RewardedAd&, const rt::AdEventArgs&) { journal->push_back("closed"); });
    return journal;
}

class InProcessAdsSdkTest : public ::testing::Test {
  protected:
    TestEngine t;
    rt::InProcessAdsSdk& sdk = rt::installInProcessAdsSdk(*t, {/*loadDelay=*/2.0});
};

TEST_F(InProcessAdsSdkTest, ALoadCompletesAfterItsDelayOfRealTimeEvenWithTheGameFrozen) {
    EXPECT_EQ(t->adsSdk(), &sdk);
    t->time().timeScale = 0.0f;
    auto ad = sdk.createRewarded("unit");
    Journal journal = watch(*ad);
    ad->loadAd(rt::AdLoadRequest{});
    t.seconds(1.9);
    EXPECT_FALSE(ad->isLoaded());
    t.seconds(0.2);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(*journal, std::vector<std::string>{"loaded"});
}

TEST_F(InProcessAdsSdkTest, AShowIsRecordedAndFollowedByTheRewardAndTheClose) {
    for (bool watched : {true, false}) {
        sdk.settings().rewardWatched = watched;
        const size_t shownBefore = sdk.shown().size();
        auto ad = sdk.createRewarded("unit");
        Journal journal = watch(*ad);
        ad->show();  // not loaded: nothing
        EXPECT_EQ(sdk.shown().size(), shownBefore);
        ad->loadAd(rt::AdLoadRequest{});
        t.seconds(2.1);
        ad->show();
        EXPECT_FALSE(ad->isLoaded());
        EXPECT_EQ(sdk.shown().size(), shownBefore + 1);
        t.frames(1);
        const std::vector<std::string> want =
            watched ? std::vector<std::string>{"loaded", "reward", "closed"}
                    : std::vector<std::string>{"loaded", "closed"};
        EXPECT_EQ(*journal, want);
    }
}

TEST_F(InProcessAdsSdkTest, LoadsFailWhenToldToOrForAnEmptyUnit) {
    struct Case {
        std::string unit;
        int failNext;
        bool failAll;
    };
    for (const Case& c : {Case{"unit", 1, false}, Case{"unit", 0, true}, Case{"", 0, false}}) {
        sdk.settings().failLoads = c.failAll;
        sdk.failNextLoads(c.failNext);
        auto ad = sdk.createRewarded(c.unit);
        Journal journal = watch(*ad);
        ad->loadAd(rt::AdLoadRequest{});
        t.seconds(2.1);
        EXPECT_FALSE(ad->isLoaded()) << c.unit << c.failNext << c.failAll;
        EXPECT_EQ(*journal, std::vector<std::string>{"failed"});
    }
    sdk.settings().failLoads = false;
    auto ad = sdk.createInterstitial("unit");
    ad->loadAd(rt::AdLoadRequest{});
    t.seconds(2.1);
    EXPECT_TRUE(ad->isLoaded()) << "the told failures are used up";
}

TEST_F(InProcessAdsSdkTest, AnAdvertisementLetGoBeforeItLoadsHearsNothing) {
    auto ad = sdk.createRewarded("unit");
    bool heard = false;
    ad->loaded.add([&heard](rt::RewardedAd&, const rt::AdEventArgs&) { heard = true; });
    ad->loadAd(rt::AdLoadRequest{});
    ad.reset();
    t.seconds(2.1);
    EXPECT_FALSE(heard);
    EXPECT_EQ(sdk.pendingDeliveries(), 0u);
}

TEST(InProcessAdsSdkLifetime, AdvertisementsMayOutliveTheEngineAndItsSdk) {
    std::shared_ptr<rt::RewardedAd> ad;
    {
        TestEngine t;
        auto& sdk = rt::installInProcessAdsSdk(*t);
        ad = sdk.createRewarded("unit");
        ad->loadAd(rt::AdLoadRequest{});
    }
    ad->loadAd(rt::AdLoadRequest{});
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
}

}  // namespace
