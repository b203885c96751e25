#pragma once
// The mobile ads SDK as the game sees it: started once with a completion callback, then
// interstitial and rewarded advertisements created for an ad unit identifier, loaded with
// the default request, asked whether they have loaded, and shown. Every call and every
// event happens on the main thread.
//
// The front end installs the SDK of its platform with Engine::setAdsSdk (the headless runs
// and the tests: installInProcessAdsSdk in InProcessAdsSdk.h); scripts reach it through
// Engine::adsSdk(), which is null when none is installed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// The default ad request: no targeting, no extras.
struct AdLoadRequest {};

struct AdEventArgs {};  // the loaded and closed events carry nothing
struct AdReward {
    std::string type;
    double amount = 0.0;
};
struct AdError {
    std::string message;
};
struct AdsInitStatus {};

// Handlers of one event, called in the order they were added.
template <typename... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;
    void add(Handler handler) {
        if (handler)
            handlers_.push_back(std::move(handler));
    }
    void raise(Args... args) const {
        // A handler may add handlers; those wait for the next raise.
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now)
            h(args...);
    }
    size_t handlerCount() const { return handlers_.size(); }

  private:
    std::vector<Handler> handlers_;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void loadAd(const AdLoadRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded advertisement over the game; one that has not loaded shows nothing.
    virtual void show() = 0;

    AdEvent<InterstitialAd&, const AdEventArgs&> loaded;
    AdEvent<InterstitialAd&, const AdError&> failedToLoad;
    AdEvent<InterstitialAd&, const AdEventArgs&> closed;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void loadAd(const AdLoadRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Plays a loaded advertisement; one that has not loaded shows nothing.
    virtual void show() = 0;

    AdEvent<RewardedAd&, const AdEventArgs&> loaded;
    AdEvent<RewardedAd&, const AdError&> failedToLoad;
    AdEvent<RewardedAd&, const AdReward&> rewardEarned;
    AdEvent<RewardedAd&, const AdEventArgs&> closed;
};

// A banner view. The game declares one but never creates it.
class BannerAd {
  public:
    virtual ~BannerAd() = default;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    // Starts the SDK; `completion` is called once it is ready.
    virtual void initialize(std::function<void(const AdsInitStatus&)> completion) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

}  // namespace rt
