#include "level/FlightScripts.h"

#include "level/FlightSystem.h"
#include "level/LandingSpot.h"
#include "level/PlayArea.h"
#include "level/PlayerController.h"
#include "level/QzFlyingCarController.h"

namespace level {

void registerFlightScripts() {
    FlightSystem::registerType();
    PlayerController::registerType();
    PlayArea::registerType();
    LandingSpot::registerType();
    QzFlyingCarController::registerType();
}

}  // namespace level
