#pragma once
// The mobile ads SDK of the headless runs and tests. A load completes after a delay of real
// time (or fails, when told to), delivered from the engine's frame as an engine system; a
// show of a loaded advertisement is recorded and, for a rewarded one, followed on the next
// frame by the reward (when the settings say it was watched) and the closed event.
//
// Install it with installInProcessAdsSdk(engine): the engine owns it from then on, pumps it
// every frame and hands it to the scripts through Engine::adsSdk(). Advertisement objects
// may outlive it; they then do nothing.
#include <memory>
#include <string>
#include <vector>

#include "runtime/EngineSystem.h"
#include "runtime/ads/AdsSdk.h"

namespace rt {

struct InProcessAdsSettings {
    double loadDelay = 1.0;     // seconds of real time from a load to its loaded event
    bool failLoads = false;     // every load fails
    bool rewardWatched = true;  // a shown rewarded advertisement is watched to the end
};

enum class AdKind { Interstitial, Rewarded };

class InProcessAdsSdk final : public AdsSdk, public EngineSystem {
  public:
    struct Record {
        AdKind kind;
        std::string adUnitId;
    };
    struct State;

    explicit InProcessAdsSdk(InProcessAdsSettings settings = {});
    ~InProcessAdsSdk() override;

    InProcessAdsSettings& settings();
    // The next `count` loads fail, whatever the settings say.
    void failNextLoads(int count);

    void initialize(std::function<void(const AdsInitStatus&)> completion) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

    void frame(Engine& engine, float dt) override;

    // What the game asked of the SDK.
    int initializeCalls() const;
    const std::vector<Record>& created() const;
    const std::vector<Record>& loadsStarted() const;
    const std::vector<Record>& loadsFailed() const;
    const std::vector<Record>& shown() const;
    // Loads, shows and start-ups whose events have not been delivered yet.
    size_t pendingDeliveries() const;

  private:
    friend InProcessAdsSdk& installInProcessAdsSdk(Engine& engine, InProcessAdsSettings settings);
    std::shared_ptr<State> state_;
};

// Hands a new in-process SDK to the engine (which keeps it) and makes it the engine's SDK.
InProcessAdsSdk& installInProcessAdsSdk(Engine& engine, InProcessAdsSettings settings = {});

}  // namespace rt
