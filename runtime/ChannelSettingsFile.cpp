#include "runtime/ChannelSettingsFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "runtime/JsonLines.h"

namespace rt {

namespace {

using Json = nlohmann::json;

enum class Kind { Bool, Int, Text, Seconds, LanguageCode, Answer };

struct Setting {
    const char* name;
    Kind kind;
    bool ChannelInfo::*flag = nullptr;
    int32_t ChannelInfo::*number = nullptr;
};

const Setting kSettings[] = {
    {"language", Kind::LanguageCode},
    {"initChannel", Kind::Int, nullptr, &ChannelInfo::initChannel},
    {"mail", Kind::Text},
    {"moreGames", Kind::Bool, &ChannelInfo::moreGames},
    {"ysclBtn", Kind::Bool, &ChannelInfo::ysclBtn},
    {"showMail", Kind::Bool, &ChannelInfo::showMail},
    {"showAdIcon", Kind::Bool, &ChannelInfo::showAdIcon},
    {"showLogout", Kind::Bool, &ChannelInfo::showLogout},
    {"showExit", Kind::Bool, &ChannelInfo::showExit},
    {"platform", Kind::Int, nullptr, &ChannelInfo::platform},
    {"rewarded", Kind::Answer},
    {"answer-delay", Kind::Seconds},
};

const Setting* findSetting(const std::string& name) {
    for (const Setting& s : kSettings)
        if (name == s.name)
            return &s;
    return nullptr;
}

std::string knownNames() {
    std::string out;
    for (const Setting& s : kSettings)
        out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

[[noreturn]] void fail(const std::string& where, const std::string& name, const std::string& what) {
    throw ChannelSettingsError(where + ": channel setting \"" + name + "\" " + what);
}

void apply(const Setting& s, InProcessChannelSettings& out, const Json& v,
           const std::string& where) {
    const std::string name = s.name;
    switch (s.kind) {
        case Kind::Bool:
            if (!v.is_boolean())
                fail(where, name, "must be true or false, not " + v.dump());
            out.info.*s.flag = v.get<bool>();
            return;
        case Kind::Int: {
            if (!v.is_number_integer())
                fail(where, name, "must be a whole number, not " + v.dump());
            const bool fits =
                v.is_number_unsigned()
                    ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                    : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!fits)
                fail(where, name, "must fit in 32 bits, not " + v.dump());
            out.info.*s.number = static_cast<int32_t>(v.get<int64_t>());
            return;
        }
        case Kind::Text:
            if (!v.is_string())
                fail(where, name, "must be a text, not " + v.dump());
            out.info.mail = v.get<std::string>();
            return;
        case Kind::Seconds: {
            if (!v.is_number())
                fail(where, name, "must be a number of seconds, not " + v.dump());
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < 0.0)
                fail(where, name, "must be 0 or more seconds, not " + v.dump());
            out.answerDelay = d;
            return;
        }
        case Kind::LanguageCode: {
            const std::string code = v.is_string() ? v.get<std::string>() : std::string();
            if (code == "en")
                out.language = Language::English;
            else if (code == "zh")
                out.language = Language::Chinese;
            else
                fail(where, name, "must be \"en\" or \"zh\", not " + v.dump());
            return;
        }
        case Kind::Answer: {
            const std::string a = v.is_string() ? v.get<std::string>() : std::string();
            if (a == "grant")
                out.rewarded = RewardedAnswer::Grant;
            else if (a == "deny")
                out.rewarded = RewardedAnswer::Deny;
            else if (a == "silent")
                out.rewarded = RewardedAnswer::Silent;
            else
                fail(where, name, "must be \"grant\", \"deny\" or \"silent\", not " + v.dump());
            return;
        }
    }
}

const Setting& require(const std::string& name, const std::string& where) {
    const Setting* s = findSetting(name);
    if (!s)
        fail(where, name, "is unknown (known: " + knownNames() + ")");
    return *s;
}

// The text form as the JSON value it stands for, by the kind of the setting.
Json fromText(const Setting& s, std::string_view text, const std::string& where) {
    const std::string t(text);
    switch (s.kind) {
        case Kind::Bool:
            if (t == "true")
                return true;
            if (t == "false")
                return false;
            fail(where, s.name, "must be true or false, not \"" + t + "\"");
        case Kind::Int: {
            int64_t n = 0;
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (ec != std::errc() || end != t.data() + t.size() || t.empty())
                fail(where, s.name, "must be a whole number, not \"" + t + "\"");
            return n;
        }
        case Kind::Seconds: {
            char* end = nullptr;
            const double d = std::strtod(t.c_str(), &end);
            if (t.empty() || end != t.c_str() + t.size())
                fail(where, s.name, "must be a number of seconds, not \"" + t + "\"");
            return d;
        }
        case Kind::Text:
        case Kind::LanguageCode:
        case Kind::Answer:
            return t;
    }
    return t;
}

}  // namespace

const std::vector<std::string>& channelSettingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Setting& s : kSettings)
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

void setChannelSetting(InProcessChannelSettings& settings, const std::string& name,
                       const Json& value, const std::string& where) {
    apply(require(name, where), settings, value, where);
}

void setChannelSettingText(InProcessChannelSettings& settings, const std::string& name,
                           std::string_view value, const std::string& where) {
    const Setting& s = require(name, where);
    apply(s, settings, fromText(s, value, where), where);
}

InProcessChannelSettings parseChannelSettings(
    std::string_view json, const std::string& where,
    const std::function<void(const std::string& key, const std::string& at)>& checkKey) {
    JsonWithLines doc = parseJsonWithLines(json);
    if (!doc.error.empty())
        throw ChannelSettingsError(where + ":" + std::to_string(doc.errorLine) +
                                   ": not valid JSON: " + doc.error);
    if (!doc.root.is_object())
        throw ChannelSettingsError(where + ": the channel settings are one JSON object");
    InProcessChannelSettings settings;
    for (const auto& [key, value] : doc.root.items()) {
        const std::string at = where + ":" + std::to_string(doc.lineOf("/" + key));
        if (checkKey)
            checkKey(key, at);
        setChannelSetting(settings, key, value, at);
    }
    return settings;
}

InProcessChannelSettings loadChannelSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ChannelSettingsError(path + ": cannot read the channel settings file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseChannelSettings(text.str(), path);
}

}  // namespace rt
