#include "level/PlayerController.h"

#include "level/FlightSystem.h"
#include "runtime/Engine.h"
#include "runtime/SceneObject.h"

void PlayerController::onFirstFrame() {
    flight = gameObject()->getComponent<FlightSystem>();
    if (flight)
        directVelBack = flight->DirectVelocity;
}

void PlayerController::onFrame() {
    if (!flight || !Active)
        return;
    const rt::Input& input = engine().input();
    flight->SimpleControl = SimpleControl;
    flight->AxisControl({input.axis("Mouse X"), input.axis("Mouse Y")});
    if (SimpleControl) {
        flight->DirectVelocity = false;
        flight->TurnControl(input.axis("Mouse X"));
    } else {
        flight->DirectVelocity = directVelBack;
    }
    flight->TurnControl(input.axis("Horizontal"));
    flight->SpeedUp(input.axis("Mouse Y"));
}

void PlayerController::registerType() {
    rt::TypeRegistry::global()
        .add<PlayerController>()
        .field("Active", &PlayerController::Active)
        .field("SimpleControl", &PlayerController::SimpleControl);
}
