#pragma once
// The channel package as the engine sees it while a run is recorded: every call goes on to
// the real package, and each answer is told to the recorder, numbered in the order the
// requests were made, as it reaches the game.
#include <cstdint>

#include "runtime/ChannelServices.h"

namespace rt {

class ReplayRecorder;

class RecordingChannel final : public ChannelServices {
  public:
    explicit RecordingChannel(ChannelServices& inner) : inner_(inner) {}
    void setRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    // How many requests (rewarded videos and channel settings) have been made.
    uint64_t requestsMade() const { return requests_; }

    void NotifyPlacement(AdPlacement placement) override { inner_.NotifyPlacement(placement); }
    void PlayRewardedVideo(const std::string& tag, std::function<void(bool)> result) override;
    void ShowAlert(const std::string& text) override { inner_.ShowAlert(text); }
    void RequestChannelInfo(std::function<void(const ChannelInfo&)> callback) override;
    void ShowIconAd(const std::string& layout) override { inner_.ShowIconAd(layout); }
    Language CurrentLanguage() const override { return inner_.CurrentLanguage(); }
    void pump(Engine& engine, double realTime) override { inner_.pump(engine, realTime); }

  private:
    ChannelServices& inner_;
    ReplayRecorder* recorder_ = nullptr;
    uint64_t requests_ = 0;
};

}  // namespace rt
