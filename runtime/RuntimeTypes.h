#pragma once

namespace rt {

// Registers the engine's own components (labels, buttons, sliders, images, sound
// sources...) with the type registry. Safe to call more than once.
void registerRuntimeTypes();

}  // namespace rt
