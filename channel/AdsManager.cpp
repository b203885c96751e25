#include "channel/AdsManager.h"

#include "runtime/Engine.h"
#include "runtime/SceneRefs.h"

AdsManager* AdsManager::instance = nullptr;

void AdsManager::onCreate() {
    if (instance && instance != this) {
        // A scene that holds a manager too, loaded later: the first one stays. The copy is
        // not kept across loads, which would carry the rest of its root along with it.
        gameObject()->destroy();
        return;
    }
    instance = this;
    engine().keepAcrossLoads(*gameObject());
    const rt::Settings& settings = engine().settings();
    bannerId = settings.get(kBannerIdSetting);
    interstitialId = settings.get(kInterstitialIdSetting);
    rewardedId = settings.get(kRewardedIdSetting);
}

void AdsManager::onFirstFrame() {
    rt::AdsSdk* ads = sdk("start the ads");
    if (!ads)
        return;
    for (auto [value, setting] : {std::pair{&interstitialId, kInterstitialIdSetting},
                                  std::pair{&rewardedId, kRewardedIdSetting}})
        if (value->empty())
            rt::refs::configurationError(
                *this,
                rt::cat("the setting \"", setting, "\" is empty: that advertisement cannot load"));
    ads->initialize([](const rt::AdsInitStatus&) {});
    RequestInterstitial();
    RequestRewardedAd();
}

void AdsManager::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void AdsManager::ShowRewardedAd() {
    if (rewarded && rewarded->isLoaded())
        rewarded->show();
    else
        RequestRewardedAd();
}

void AdsManager::ShowInterstitialAd() {}

void AdsManager::RequestInterstitial() {
    rt::AdsSdk* ads = sdk("load an interstitial");
    if (!ads)
        return;
    interstitial = ads->createInterstitial(interstitialId);
    interstitial->loadAd(rt::AdLoadRequest{});
}

void AdsManager::RequestRewardedAd() {
    rt::AdsSdk* ads = sdk("load a rewarded advertisement");
    if (!ads)
        return;
    rewarded = ads->createRewarded(rewardedId);
    rewarded->loaded.add(whileAlive([this](rt::RewardedAd& sender, const rt::AdEventArgs& e) {
        HandleRewardedAdLoaded(sender, e);
    }));
    rewarded->rewardEarned.add(whileAlive([this](rt::RewardedAd& sender, const rt::AdReward& e) {
        HandleUserEarnedReward(sender, e);
    }));
    rewarded->closed.add(whileAlive([this](rt::RewardedAd& sender, const rt::AdEventArgs& e) {
        HandleRewardedAdClosed(sender, e);
    }));
    rewarded->loadAd(rt::AdLoadRequest{});
}

rt::AdsSdk* AdsManager::sdk(const char* forWhat) const {
    rt::AdsSdk* ads = engine().adsSdk();
    if (!ads)
        rt::refs::configurationError(*this, rt::cat("no ads SDK is installed: cannot ", forWhat));
    return ads;
}

// The handlers do nothing: a watched advertisement pays nothing, and no new one is requested
// after a show.
void AdsManager::HandleRewardedAdLoaded(rt::RewardedAd&, const rt::AdEventArgs&) {}
void AdsManager::HandleUserEarnedReward(rt::RewardedAd&, const rt::AdReward&) {}
void AdsManager::HandleRewardedAdClosed(rt::RewardedAd&, const rt::AdEventArgs&) {}

void AdsManager::registerType() {
    rt::TypeRegistry::global()
        .add<AdsManager>()
        .field("bannerId", &AdsManager::bannerId)
        .field("interstitialId", &AdsManager::interstitialId)
        .field("rewardedId", &AdsManager::rewardedId)
        .staticField("instance", &AdsManager::instance)
        .op("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .op("RequestRewardedAd", &AdsManager::RequestRewardedAd);
}
