#pragma once

namespace level {

// Registers the flight model, its joystick input and the drive/fly switch.
void registerFlightScripts();

}  // namespace level
