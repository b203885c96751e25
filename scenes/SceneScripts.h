#pragma once

namespace scenes {

// Registers the cutscene, animal, pedestrian and ambient scripts with the type registry.
// Safe to call more than once.
void registerSceneScripts();

}  // namespace scenes
