#pragma once
// A level's own sky. A level whose place has a time of day and weather of its own (a harbour
// at dusk, a hillside under cloud) carries this script on its root. When the level is shown
// (the level setup shows it on its first frame, which comes before the briefing's in the
// level scene) the level's sky becomes the only one the briefing draws from, so the sky the
// briefing puts up, and names in its log line, is the level's.
#include <string>

#include "runtime/Script.h"

class LevelSky : public rt::Script {
    RT_TYPE(LevelSky)
  public:
    std::string sky;

    void onEnable() override;
    static void registerType();
};
