#pragma once
// Reading the game's settings file: a JSON object of text (or number/bool) values, such as
// {"rating_link": "", "ads.rewarded_id": "..."}. Problems are thrown as std::runtime_error
// naming the file, the line and the key.
#include <string>

#include "runtime/Settings.h"

namespace game {

void loadSettingsFile(const std::string& path, rt::Settings& into);

}  // namespace game
