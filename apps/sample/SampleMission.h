#pragma once
// The script of the sample scene: the robot walks to an injured fox and lifts it, the
// ambulance lands after a delay, the fox goes aboard and the mission pays its coins. It
// shows a routine started by name, a delayed and a repeating call, and the typewriter
// briefing, all in game time.
#include <cstdint>

#include "progress/textAnimation.h"
#include "runtime/Script.h"

namespace sample {

class SampleMission : public rt::Script {
    RT_TYPE(SampleMission)
  public:
    rt::SceneObject* robot = nullptr;
    rt::SceneObject* patient = nullptr;
    rt::SceneObject* ambulance = nullptr;
    textAnimation* briefing = nullptr;
    int32_t rewardCoins = 10;

    static void registerType();

    void onCreate() override;
    void onFirstFrame() override;

    rt::Routine Rescue();
    void AmbulanceArrives();
    void Siren();

  private:
    bool ambulanceLanded_ = false;
};

}  // namespace sample
