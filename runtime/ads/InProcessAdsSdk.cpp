#include "runtime/ads/InProcessAdsSdk.h"

#include "runtime/Engine.h"

#include <exception>
#include <type_traits>

namespace rt {

struct InProcessAdsSdk::State {
    InProcessAdsSettings settings;
    Engine* engine = nullptr;
    double now = 0.0;
    int failNext = 0;
    int initializeCalls = 0;
    std::vector<Record> created, loadsStarted, loadsFailed, shown;

    struct Due {
        double at;
        std::function<void()> deliver;
    };
    std::vector<Due> due;  // in the order they were scheduled

    double clock() const { return engine ? engine->time().unscaledTime : now; }
    void schedule(double delay, std::function<void()> deliver) {
        due.push_back({clock() + delay, std::move(deliver)});
    }
    // Whether the load starting now fails.
    bool takeFailure(const std::string& adUnitId) {
        if (failNext > 0) {
            --failNext;
            return true;
        }
        // An empty unit identifier cannot load, as with a real SDK.
        return settings.failLoads || adUnitId.empty();
    }
};

namespace {

using State = InProcessAdsSdk::State;

// One advertisement of either kind. It reaches the SDK only through a weak link, so it may
// outlive the SDK (an engine going away keeps the scripts' objects a little longer).
template <typename Base>
class InProcessAd final : public Base, public std::enable_shared_from_this<InProcessAd<Base>> {
  public:
    static constexpr AdKind kKind =
        std::is_same_v<Base, RewardedAd> ? AdKind::Rewarded : AdKind::Interstitial;

    InProcessAd(std::weak_ptr<State> state, std::string adUnitId)
        : state_(std::move(state)), adUnitId_(std::move(adUnitId)) {}

    const std::string& adUnitId() const override { return adUnitId_; }
    bool isLoaded() const override { return loaded_; }

    void loadAd(const AdLoadRequest& /*request*/) override {
        auto state = state_.lock();
        if (!state)
            return;
        state->loadsStarted.push_back({kKind, adUnitId_});
        const bool fails = state->takeFailure(adUnitId_);
        std::weak_ptr<InProcessAd> self = this->shared_from_this();
        state->schedule(state->settings.loadDelay, [self, fails, state = state_] {
            auto ad = self.lock();
            if (!ad)
                return;  // replaced before it loaded
            if (fails) {
                if (auto s = state.lock())
                    s->loadsFailed.push_back({kKind, ad->adUnitId_});
                ad->failedToLoad.raise(*ad,
                                       AdError{"no fill for ad unit \"" + ad->adUnitId_ + "\""});
                return;
            }
            ad->loaded_ = true;
            ad->loaded.raise(*ad, AdEventArgs{});
        });
    }

    void show() override {
        auto state = state_.lock();
        if (!state || !loaded_)
            return;
        loaded_ = false;  // an advertisement is shown once
        state->shown.push_back({kKind, adUnitId_});
        const bool watched = state->settings.rewardWatched;
        std::weak_ptr<InProcessAd> self = this->shared_from_this();
        state->schedule(0.0, [self, watched] {
            (void)watched;  // read by rewarded ads only; clang flags the capture otherwise
            auto ad = self.lock();
            if (!ad)
                return;
            if constexpr (kKind == AdKind::Rewarded) {
                if (watched)
                    ad->rewardEarned.raise(*ad, AdReward{"reward", 1.0});
            }
            ad->closed.raise(*ad, AdEventArgs{});
        });
    }

  private:
    std::weak_ptr<State> state_;
    std::string adUnitId_;
    bool loaded_ = false;
};

}  // namespace

InProcessAdsSdk::InProcessAdsSdk(InProcessAdsSettings settings)
    : state_(std::make_shared<State>()) {
    state_->settings = settings;
}

InProcessAdsSdk::~InProcessAdsSdk() = default;

InProcessAdsSettings& InProcessAdsSdk::settings() {
    return state_->settings;
}
void InProcessAdsSdk::failNextLoads(int count) {
    state_->failNext += count > 0 ? count : 0;
}

void InProcessAdsSdk::initialize(std::function<void(const AdsInitStatus&)> completion) {
    ++state_->initializeCalls;
    if (completion)
        state_->schedule(0.0, [completion] { completion(AdsInitStatus{}); });
}

std::shared_ptr<InterstitialAd> InProcessAdsSdk::createInterstitial(const std::string& adUnitId) {
    state_->created.push_back({AdKind::Interstitial, adUnitId});
    return std::make_shared<InProcessAd<InterstitialAd>>(state_, adUnitId);
}

std::shared_ptr<RewardedAd> InProcessAdsSdk::createRewarded(const std::string& adUnitId) {
    state_->created.push_back({AdKind::Rewarded, adUnitId});
    return std::make_shared<InProcessAd<RewardedAd>>(state_, adUnitId);
}

void InProcessAdsSdk::frame(Engine& engine, float /*dt*/) {
    state_->now = engine.time().unscaledTime;
    // Deliveries that come due now, in order; those scheduled by these events wait for a
    // later frame.
    std::vector<State::Due> ready;
    std::vector<State::Due> later;
    for (auto& d : state_->due)
        (d.at <= state_->now + 1e-9 ? ready : later).push_back(std::move(d));
    state_->due = std::move(later);
    for (auto& d : ready) {
        try {
            d.deliver();
        } catch (const std::exception& e) {
            engine.log().error(std::string("ads SDK event failed: ") + e.what());
        }
    }
}

int InProcessAdsSdk::initializeCalls() const {
    return state_->initializeCalls;
}
const std::vector<InProcessAdsSdk::Record>& InProcessAdsSdk::created() const {
    return state_->created;
}
const std::vector<InProcessAdsSdk::Record>& InProcessAdsSdk::loadsStarted() const {
    return state_->loadsStarted;
}
const std::vector<InProcessAdsSdk::Record>& InProcessAdsSdk::loadsFailed() const {
    return state_->loadsFailed;
}
const std::vector<InProcessAdsSdk::Record>& InProcessAdsSdk::shown() const {
    return state_->shown;
}
size_t InProcessAdsSdk::pendingDeliveries() const {
    return state_->due.size();
}

InProcessAdsSdk& installInProcessAdsSdk(Engine& engine, InProcessAdsSettings settings) {
    InProcessAdsSdk& sdk = engine.ownSystem(std::make_unique<InProcessAdsSdk>(settings));
    sdk.state_->engine = &engine;
    engine.setAdsSdk(&sdk);
    return sdk;
}

}  // namespace rt
