#pragma once
// The channel package of a replay: it answers nothing of its own accord; each request gets
// the answer the recorded run got, in the frame it got it. What the game tells the package
// (placements, alerts, icon ads) goes nowhere.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/ChannelServices.h"
#include "runtime/replay/Replay.h"

namespace rt {

class ReplayChannel final : public ChannelServices {
  public:
    explicit ReplayChannel(Language language) : language_(language) {}
    // The answers due in the coming frame.
    void setAnswers(const std::vector<ReplayAnswer>* answers) { due_ = answers; }

    void NotifyPlacement(AdPlacement) override {}
    void PlayRewardedVideo(const std::string& tag, std::function<void(bool)> result) override;
    void ShowAlert(const std::string&) override {}
    void RequestChannelInfo(std::function<void(const ChannelInfo&)> callback) override;
    void ShowIconAd(const std::string&) override {}
    Language CurrentLanguage() const override { return language_; }
    void pump(Engine& engine, double realTime) override;

  private:
    struct Request {
        std::function<void(bool)> rewarded;
        std::function<void(const ChannelInfo&)> info;
        bool answered = false;
    };
    Language language_;
    std::vector<Request> requests_;
    const std::vector<ReplayAnswer>* due_ = nullptr;
};

}  // namespace rt
