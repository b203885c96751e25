#include "runtime/host/ChannelInfoJson.h"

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
    return parseChannelSettings(
               json, where,
               [](const std::string& key, const std::string& at) {
                   if (!isChannelInfoField(key))
                       throw ChannelSettingsError(at + ": channel setting \"" + key +
                                                  "\" is unknown (known: " + fieldNames() + ")");
               })
        .info;
}

}  // namespace rt
