#pragma once

namespace rt {

// Registers the animation and navigation components (animator, clip player, navigation
// agent, waypoint mover) with the type registry. Safe to call more than once.
void registerMotionTypes();

}  // namespace rt
