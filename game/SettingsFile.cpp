#include "game/SettingsFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/JsonLines.h"

namespace game {

void loadSettingsFile(const std::string& path, rt::Settings& into) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot read the settings file");
    std::ostringstream ss;
    ss << in.rdbuf();
    rt::JsonWithLines doc = rt::parseJsonWithLines(ss.str());
    if (!doc.error.empty())
        throw std::runtime_error(path + ":" + std::to_string(doc.errorLine) +
                                 ": not valid JSON: " + doc.error);
    if (!doc.root.is_object())
        throw std::runtime_error(path + ": the settings file holds one JSON object");
    for (const auto& [key, value] : doc.root.items()) {
        std::string where =
            path + ":" + std::to_string(doc.lineOf("/" + key)) + ": setting \"" + key + "\": ";
        if (value.is_string())
            into.set(key, value.get<std::string>());
        else if (value.is_boolean())
            into.set(key, value.get<bool>() ? "true" : "false");
        else if (value.is_number_integer())
            into.set(key, std::to_string(value.get<int64_t>()));
        else if (value.is_number())
            into.set(key, value.dump());
        else
            throw std::runtime_error(where + "must be a text, a number or true/false");
    }
}

}  // namespace game
