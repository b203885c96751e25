#include "runtime/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"

namespace rt {

void ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    if (!known(name) || current_ == name)
        return;
    queue_.clear();
    previous_ = current_;
    current_ = std::string(name);
    time_ = 0.0f;
    fadeLength_ = std::max(0.0f, fadeSeconds);
    fadeElapsed_ = 0.0f;
    if (fadeLength_ == 0.0f)
        previous_.clear();
}

void ClipPlayer::playQueued(std::string_view name) {
    if (!known(name))
        return;
    if (current_.empty()) {
        startNow(name);
        return;
    }
    queue_.emplace_back(name);
}

float ClipPlayer::fadeProgress() const {
    if (fadeLength_ <= 0.0f)
        return 1.0f;
    return std::min(1.0f, fadeElapsed_ / fadeLength_);
}

void ClipPlayer::advance(float seconds) {
    if (current_.empty() || seconds <= 0.0f)
        return;
    time_ += seconds;
    fadeElapsed_ += seconds;
    if (fadeProgress() >= 1.0f)
        previous_.clear();
    // A long frame may finish several short queued clips at once.
    while (!queue_.empty() && time_ >= lengthOf(current_)) {
        const float over = time_ - lengthOf(current_);
        startNow(queue_.front());
        queue_.pop_front();
        time_ = over;
    }
    const float length = lengthOf(current_);
    if (queue_.empty() && length > 0.0f && time_ >= length)
        time_ = std::fmod(time_, length);
}

void ClipPlayer::onFrame() {
    advance(engine().time().deltaTime());
}

bool ClipPlayer::known(std::string_view name) {
    if (clips.empty() || std::find(clips.begin(), clips.end(), name) != clips.end())
        return true;
    if (reported_.insert(std::string(name)).second && gameObject() && gameObject()->engine())
        engine().log().error(describe() + ": no clip named \"" + std::string(name) + "\"");
    return false;
}

float ClipPlayer::lengthOf(std::string_view name) const {
    auto it = std::find(clips.begin(), clips.end(), name);
    if (it != clips.end()) {
        const size_t i = static_cast<size_t>(it - clips.begin());
        if (i < clipLengths.size() && clipLengths[i] > 0.0f)
            return clipLengths[i];
    }
    return defaultLength;
}

void ClipPlayer::startNow(std::string_view name) {
    current_ = std::string(name);
    previous_.clear();
    time_ = 0.0f;
    fadeLength_ = 0.0f;
    fadeElapsed_ = 0.0f;
}

}  // namespace rt
