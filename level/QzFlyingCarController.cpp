#include "level/QzFlyingCarController.h"

#include "frontend/QzCars_Selection.h"
#include "level/FlightSystem.h"
#include "runtime/SceneObject.h"

QzFlyingCarController* QzFlyingCarController::instance = nullptr;

namespace {
// Missing entries are the scene's business: they are passed over.
void setShown(rt::SceneObject* o, bool shown) {
    if (o)
        o->setActive(shown);
}
void setAllShown(const std::vector<rt::SceneObject*>& list, bool shown) {
    for (rt::SceneObject* o : list)
        setShown(o, shown);
}
// `to` takes the world position, then the world rotation, of `from`.
void copyPose(rt::SceneObject* to, const rt::SceneObject* from) {
    if (!to || !from)
        return;
    to->setPosition(from->position());
    to->setRotation(from->rotation());
}
}  // namespace

void QzFlyingCarController::onFirstFrame() {
    instance = this;
}

void QzFlyingCarController::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void QzFlyingCarController::showChosen(const std::vector<rt::SceneObject*>& bodies,
                                       const char* arrayName) {
    const int32_t chosen = QzCars_Selection::c_no;
    if (chosen < 0 || static_cast<size_t>(chosen) >= bodies.size()) {
        logError(rt::cat(describe(), ": vehicle number ", chosen, " is outside ", arrayName, " (",
                         bodies.size(), " entries); no vehicle body shown"));
        return;
    }
    setShown(bodies[static_cast<size_t>(chosen)], true);
}

void QzFlyingCarController::FlyControlsHandler() {
    setAllShown(ambulance, false);
    setAllShown(GroundControls, false);
    setAllShown(FlyingAmbulance, false);
    setAllShown(FlyControls, true);
    setShown(FlyButton, false);
    setShown(GroundButton, true);
    setShown(MianGroundAmbulance, false);
    setShown(MianFlyingAmbulance, true);
    copyPose(MianFlyingAmbulance, MianGroundAmbulance);
    showChosen(FlyingAmbulance, "FlyingAmbulance");
}

void QzFlyingCarController::GroundControlsHandler() {
    setAllShown(FlyingAmbulance, false);
    setAllShown(ambulance, false);
    setAllShown(GroundControls, true);
    setAllShown(FlyControls, false);
    setShown(FlyButton, true);
    setShown(GroundButton, false);
    setShown(MianGroundAmbulance, true);
    setShown(MianFlyingAmbulance, false);
    copyPose(MianGroundAmbulance, MianFlyingAmbulance);
    showChosen(ambulance, "ambulance");
}

void QzFlyingCarController::DisableAllFlyControls() {
    GroundControlsHandler();
    setAllShown(GroundControls, false);
    setAllShown(FlyControls, false);
}

void QzFlyingCarController::DisableAllControls() {
    // The roots and the switch buttons stay as they are.
    setAllShown(FlyingAmbulance, false);
    setAllShown(ambulance, false);
    setAllShown(GroundControls, false);
    setAllShown(FlyControls, false);
}

void QzFlyingCarController::move_forward(bool move) {
    ismoving = move;
}

void QzFlyingCarController::onFrame() {
    if (!MianFlyingAmbulance || !MianFlyingAmbulance->activeInHierarchy())
        return;
    if (!FlightSystem::instance) {
        if (!reportedNoFlight_)
            logError(describe() + ": the flying ambulance is shown but there is no FlightSystem");
        reportedNoFlight_ = true;
        return;
    }
    FlightSystem::instance->Speed = ismoving ? flyingspeed : 0.0f;
}

void QzFlyingCarController::registerType() {
    rt::TypeRegistry::global()
        .add<QzFlyingCarController>()
        .staticField("instance", &QzFlyingCarController::instance)
        .field("MianGroundAmbulance", &QzFlyingCarController::MianGroundAmbulance)
        .field("MianFlyingAmbulance", &QzFlyingCarController::MianFlyingAmbulance)
        .field("ambulance", &QzFlyingCarController::ambulance)
        .field("GroundControls", &QzFlyingCarController::GroundControls)
        .field("FlyingAmbulance", &QzFlyingCarController::FlyingAmbulance)
        .field("FlyControls", &QzFlyingCarController::FlyControls)
        .field("FlyButton", &QzFlyingCarController::FlyButton)
        .field("GroundButton", &QzFlyingCarController::GroundButton)
        .field("flyingspeed", &QzFlyingCarController::flyingspeed)
        .op("FlyControlsHandler", &QzFlyingCarController::FlyControlsHandler)
        .op("GroundControlsHandler", &QzFlyingCarController::GroundControlsHandler)
        .op("DisableAllFlyControls", &QzFlyingCarController::DisableAllFlyControls)
        .op("DisableAllControls", &QzFlyingCarController::DisableAllControls)
        .op("move_forward", &QzFlyingCarController::move_forward);
}
