#include "runtime/replay/ReplayChannel.h"

#include "runtime/Engine.h"
#include "runtime/Text.h"

namespace rt {

void ReplayChannel::PlayRewardedVideo(const std::string&, std::function<void(bool)> result) {
    requests_.push_back({std::move(result), nullptr});
}

void ReplayChannel::RequestChannelInfo(std::function<void(const ChannelInfo&)> callback) {
    requests_.push_back({nullptr, std::move(callback)});
}

void ReplayChannel::pump(Engine& engine, double) {
    if (!due_)
        return;
    const std::vector<ReplayAnswer>* due = due_;
    due_ = nullptr;
    for (const ReplayAnswer& a : *due) {
        Request* r = a.request < requests_.size() ? &requests_[a.request] : nullptr;
        // The run took another way than the one recorded: said, and the game goes on.
        if (!r || r->answered || (a.isChannelInfo ? !r->info : !r->rewarded)) {
            engine.log().error(cat("replay: the recorded answer to request ", a.request,
                                   " has no such request waiting"));
            continue;
        }
        r->answered = true;
        // Copied: an answer may make a new request, which moves the list.
        if (a.isChannelInfo) {
            const auto callback = r->info;
            callback(a.info);
        } else {
            const auto result = r->rewarded;
            result(a.granted);
        }
    }
}

}  // namespace rt
