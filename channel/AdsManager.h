#pragma once
// The link to the mobile ads SDK: one instance for the whole run starts the SDK and
// preloads an interstitial and a rewarded advertisement, and shows the rewarded one on
// request. The ad unit identifiers come from the settings "ads.banner_id",
// "ads.interstitial_id" and "ads.rewarded_id". Without an installed SDK every attempt logs
// a configuration error and does nothing.
#include <memory>
#include <string>

#include "runtime/Script.h"
#include "runtime/ads/AdsSdk.h"

class AdsManager : public rt::Script {
    RT_TYPE(AdsManager)
  public:
    std::shared_ptr<rt::BannerAd> bannerView;  // never created
    std::shared_ptr<rt::InterstitialAd> interstitial;
    std::shared_ptr<rt::RewardedAd> rewarded;
    std::string bannerId;  // not used
    std::string interstitialId;
    std::string rewardedId;
    // The one live manager; later copies remove themselves.
    static AdsManager* instance;

    static constexpr const char* kBannerIdSetting = "ads.banner_id";
    static constexpr const char* kInterstitialIdSetting = "ads.interstitial_id";
    static constexpr const char* kRewardedIdSetting = "ads.rewarded_id";

    static void registerType();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

    void ShowRewardedAd();
    // Shows nothing.
    void ShowInterstitialAd();
    void RequestRewardedAd();

  private:
    void RequestInterstitial();
    // The SDK, or null after logging that none is installed.
    rt::AdsSdk* sdk(const char* forWhat) const;

    void HandleRewardedAdLoaded(rt::RewardedAd& sender, const rt::AdEventArgs& e);
    void HandleUserEarnedReward(rt::RewardedAd& sender, const rt::AdReward& e);
    void HandleRewardedAdClosed(rt::RewardedAd& sender, const rt::AdEventArgs& e);
};
