#pragma once
// The settings of the in-process channel package, from a JSON file (the headless driver's
// `--channel FILE`) or one at a time by name (its `channel FIELD VALUE`). The file is one
// object; every key is optional and a missing one keeps its default:
//
//   {
//     "language": "zh",            "en" or "zh": the device language the package reports
//     "initChannel": 3,            the ChannelInfo fields by their names, as numbers,
//     "mail": "help@example.com",  texts and true/false
//     "moreGames": false, "ysclBtn": true, "showMail": true, "showAdIcon": false,
//     "showLogout": true, "showExit": false, "platform": 1,
//     "rewarded": "grant",         "grant", "deny" or "silent" (never answers)
//     "answer-delay": 0.5          seconds of real time before an answer, 0 or more
//   }
//
// Problems are thrown as ChannelSettingsError naming the file, the line and the key.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/InProcessChannel.h"

namespace rt {

class ChannelSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The names a setting may have, in the order above.
const std::vector<std::string>& channelSettingNames();

InProcessChannelSettings loadChannelSettingsFile(const std::string& path);
// The same from JSON text; `where` names its source in errors. `checkKey`, when given, is
// called with each key and its place before the key is applied, and may throw to refuse it.
InProcessChannelSettings parseChannelSettings(
    std::string_view json, const std::string& where,
    const std::function<void(const std::string& key, const std::string& at)>& checkKey = {});

// One setting from a JSON value; errors name `where` and the key.
void setChannelSetting(InProcessChannelSettings& settings, const std::string& name,
                       const nlohmann::json& value, const std::string& where);
// One setting from its text form: true/false, a whole number, a number of seconds, a
// language, a rewarded answer, or any text for "mail".
void setChannelSettingText(InProcessChannelSettings& settings, const std::string& name,
                           std::string_view value, const std::string& where);

}  // namespace rt
