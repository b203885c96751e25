#include "scenes/cutscene1.h"

#include "runtime/animation/Animator.h"
#include "runtime/navigation/WaypointMover.h"
#include "scenes/HandOver.h"
#include "scenes/SceneRefs.h"

using scenes::partOf;

void cutscene1::Working() {
    scenes::ownPart<rt::Animator>(*this).setInteger("state", 1);
    startRoutine("Waiting");
}

rt::Routine cutscene1::Waiting() {
    co_await rt::waitSeconds(5.0f);
    partOf<rt::Animator>(*this, Worker1, "Worker1").setInteger("newstate", 1);
    partOf<rt::Animator>(*this, Worker2, "Worker2").setInteger("newstate", 1);
    co_await rt::waitSeconds(5.0f);
    partOf<rt::WaypointMover>(*this, Worker2, "Worker2").startPath();
    partOf<rt::WaypointMover>(*this, Worker1, "Worker1").startPath();
    partOf<rt::Animator>(*this, Worker2, "Worker2").setInteger("newstate", 2);
    partOf<rt::Animator>(*this, Worker1, "Worker1").setInteger("newstate", 2);
    co_await rt::waitSeconds(1.7f);
    partOf<rt::Animator>(*this, Worker, "Worker").setInteger("newstate", 1);
    co_await rt::waitSeconds(3.0f);
    scenes::handOver(*this);
}

void cutscene1::registerType() {
    rt::TypeRegistry::global()
        .add<cutscene1>()
        .field("Worker", &cutscene1::Worker)
        .field("Worker1", &cutscene1::Worker1)
        .field("Worker2", &cutscene1::Worker2)
        .op("Working", &cutscene1::Working)
        .routine("Waiting", &cutscene1::Waiting);
}
