#pragma once
// The button click of the front-end screens: the sound source of the active object named
// "ButtonClickSound", looked up by name at every use (the scene may swap or hide it).
#include "runtime/Component.h"

namespace frontend {

// Plays the click; a missing object or sound source is a configuration error of the scene,
// logged naming the script that wanted the click.
void playClickSound(const rt::Component& who);

}  // namespace frontend
