#pragma once
// Registration of the scene-flow scripts (boot and loading screens).
namespace progress {

void registerProgressScripts();

}  // namespace progress
