#include "apps/sample/SampleMission.h"

#include "progress/Counters.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"

namespace sample {

namespace {

std::string positionText(const rt::Vec3& p) {
    return rt::cat("(", p.x, ", ", p.y, ", ", p.z, ")");
}

}  // namespace

void SampleMission::registerType() {
    rt::TypeRegistry::global()
        .add<SampleMission>()
        .field("robot", &SampleMission::robot)
        .field("patient", &SampleMission::patient)
        .field("ambulance", &SampleMission::ambulance)
        .field("briefing", &SampleMission::briefing)
        .field("rewardCoins", &SampleMission::rewardCoins)
        .routine("Rescue", &SampleMission::Rescue)
        .op("AmbulanceArrives", &SampleMission::AmbulanceArrives)
        .op("Siren", &SampleMission::Siren);
}

void SampleMission::onCreate() {
    log(rt::cat("SampleMission: created on ", gameObject()->path()));
}

void SampleMission::onFirstFrame() {
    log("SampleMission: first frame, briefing starts");
    if (briefing)
        startRoutine(briefing->Chating(), "Chating");
    startRoutine("Rescue");
    invoke("AmbulanceArrives", 1.0f);
    invokeRepeating("Siren", 0.25f, 0.5f);
}

rt::Routine SampleMission::Rescue() {
    log("Rescue: the robot sets off towards the fox");
    const rt::Vec3 start = robot->position();
    const rt::Vec3 target = patient->position();
    for (int step = 1; step <= 4; ++step) {
        co_await rt::waitSeconds(0.1f);
        robot->setPosition(rt::lerp(start, target, static_cast<float>(step) / 4.0f));
        log(rt::cat("Rescue: robot at ", positionText(robot->position())));
    }
    co_await rt::waitSeconds(0.25f);
    log("Rescue: the robot lifts the fox");
    patient->setParent(robot);
    while (!ambulanceLanded_)
        co_await rt::nextFrame();
    patient->setParent(ambulance);
    patient->setActive(false);
    log("Rescue: the fox is aboard the ambulance");
    cancelInvoke("Siren");
    const int32_t coins = progress::addToKey(store(), progress_keys::Coins, rewardCoins);
    log(rt::cat("Rescue: mission complete, ", progress_keys::Coins, " = ", coins));
    engine().quit();
}

void SampleMission::AmbulanceArrives() {
    ambulance->setPosition(robot->position() + rt::Vec3(2.0f, 0.0f, 0.0f));
    ambulanceLanded_ = true;
    log(rt::cat("AmbulanceArrives: the ambulance lands at ", positionText(ambulance->position())));
}

void SampleMission::Siren() {
    log("Siren: nee-naw");
}

}  // namespace sample
