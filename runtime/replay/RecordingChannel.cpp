#include "runtime/replay/RecordingChannel.h"

#include "runtime/replay/ReplayRecorder.h"

namespace rt {

void RecordingChannel::PlayRewardedVideo(const std::string& tag, std::function<void(bool)> result) {
    const uint64_t serial = requests_++;
    inner_.PlayRewardedVideo(tag, [this, serial, result = std::move(result)](bool granted) {
        if (recorder_) {
            ReplayAnswer a;
            a.granted = granted;
            recorder_->answered(serial, a);
        }
        if (result)
            result(granted);
    });
}

void RecordingChannel::RequestChannelInfo(std::function<void(const ChannelInfo&)> callback) {
    const uint64_t serial = requests_++;
    inner_.RequestChannelInfo(
        [this, serial, callback = std::move(callback)](const ChannelInfo& info) {
            if (recorder_) {
                ReplayAnswer a;
                a.isChannelInfo = true;
                a.info = info;
                recorder_->answered(serial, a);
            }
            if (callback)
                callback(info);
        });
}

}  // namespace rt
