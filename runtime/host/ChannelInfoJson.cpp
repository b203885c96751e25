#include "runtime/host/ChannelInfoJson.h"

#include "runtime/JsonLines.h"

namespace rt {

namespace {

// The names of the channel settings file that are not ChannelInfo fields: the page's
// answer carries none of them.
bool isChannelInfoField(const std::string& name) {
    if (name == "language" || name == "rewarded" || name == "answer-delay")
        return false;
    for (const std::string& known : channelSettingNames())
        if (known == name)
            return true;
    return false;
}

std::string fieldNames() {
    std::string out;
    for (const std::string& name : channelSettingNames())
        if (isChannelInfoField(name))
            out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

ChannelInfo parseChannelInfo(std::string_view json, const std::string& where) {
    JsonWithLines doc = parseJsonWithLines(json);
    if (!doc.error.empty())
        throw ChannelSettingsError(where + ":" + std::to_string(doc.errorLine) +
                                   ": not valid JSON: " + doc.error);
    if (!doc.root.is_object())
        throw ChannelSettingsError(where + ": the channel settings are one JSON object");
    InProcessChannelSettings settings;
    for (const auto& [key, value] : doc.root.items()) {
        const std::string at = where + ":" + std::to_string(doc.lineOf("/" + key));
        if (!isChannelInfoField(key))
            throw ChannelSettingsError(at + ": channel setting \"" + key +
                                       "\" is unknown (known: " + fieldNames() + ")");
        setChannelSetting(settings, key, value, at);
    }
    return settings.info;
}

}  // namespace rt
