#pragma once
// A sound source: plays a named clip. What is heard is its volume times the listener
// volume of the engine.
#include <string>

#include "runtime/Component.h"
#include "runtime/Reflection.h"

namespace rt {

class SoundSource final : public Component {
    RT_TYPE(SoundSource)
  public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void play() {
        playing_ = true;
        ++plays_;
    }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int timesPlayed() const { return plays_; }

    void onEnable() override {
        if (playOnAwake && !playing_)
            play();
    }
    void onDisable() override { playing_ = false; }

  private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace rt
