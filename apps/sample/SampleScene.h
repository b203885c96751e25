#pragma once
// The sample scene, built in code: a robot, an injured fox, the flying ambulance with the
// mission script, and a briefing label that types its text.
#include <memory>

#include "runtime/Scene.h"

namespace sample {

std::unique_ptr<rt::Scene> buildSampleScene();

}  // namespace sample
