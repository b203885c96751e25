#pragma once
// A clip player: plays named animation clips on its object without an animator. Scripts
// cross-fade to a clip or queue one after what is playing; the renderer reads which clip
// shows, which one fades out and how far the fade has come.
//
// Semantics:
//   - crossFade(name, seconds): the named clip becomes the current clip from its start and
//     its weight rises from 0 to 1 over `seconds` of game time while the clip that was
//     current fades out. Asking again for the clip that is already current changes nothing
//     (a fade in progress goes on). A cross-fade drops the queued clips.
//   - playQueued(name): with nothing playing the clip starts at once; otherwise it waits
//     until the clips queued before it and the current one have reached their end.
//   - A current clip with nothing queued behind it loops.
//   - Clip lengths come from `clips`/`clipLengths` (seconds); a clip without a length
//     lasts `defaultLength`. When `clips` is empty every name is accepted; otherwise an
//     unknown name is reported once as an error line and ignored.
//   - Time advances in the player's own every-frame reaction by the frame's game time, so
//     a game-time scale of 0 freezes the animation.
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class ClipPlayer final : public Component {
    RT_TYPE(ClipPlayer)
  public:
    std::vector<std::string> clips;
    std::vector<float> clipLengths;
    float defaultLength = 1.0f;

    void crossFade(std::string_view name, float fadeSeconds);
    void playQueued(std::string_view name);

    // What the renderer shows: the current clip (empty: nothing plays) at clipTime()
    // seconds, blended with fadingFrom() by fadeProgress() (1: the fade is over).
    const std::string& currentClip() const { return current_; }
    const std::string& fadingFrom() const { return previous_; }
    float fadeProgress() const;
    float clipTime() const { return time_; }
    const std::deque<std::string>& queued() const { return queue_; }
    bool isPlaying(std::string_view name) const { return !current_.empty() && current_ == name; }

    // Game time passes for the clips (the every-frame reaction calls it).
    void advance(float seconds);
    void onFrame() override;

  private:
    bool known(std::string_view name);
    float lengthOf(std::string_view name) const;
    void startNow(std::string_view name);

    std::string current_;
    std::string previous_;
    float time_ = 0.0f;
    float fadeLength_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::deque<std::string> queue_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace rt
