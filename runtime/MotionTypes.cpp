#include "runtime/MotionTypes.h"

#include "runtime/Reflection.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/navigation/WaypointMover.h"

namespace rt {

void registerMotionTypes() {
    auto& r = TypeRegistry::global();
    r.add<Animator>(false);
    r.add<ClipPlayer>(false)
        .field("clips", &ClipPlayer::clips)
        .field("clipLengths", &ClipPlayer::clipLengths)
        .field("defaultLength", &ClipPlayer::defaultLength);
    r.add<NavAgent>(false)
        .field("speed", &NavAgent::speed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("updateRotation", &NavAgent::updateRotation)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("stepHeight", &NavAgent::stepHeight)
        .field("cellSize", &NavAgent::cellSize);
    WaypointMover::registerType();
}

}  // namespace rt
