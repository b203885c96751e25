#pragma once
// JSON text read with the line of every key and array entry remembered, so that errors
// about scene data can say where in the file they are.
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

struct JsonWithLines {
    nlohmann::json root;
    // Line (from 1) of the value at a pointer such as "/objects/0/components/1/text".
    std::map<std::string, int> lines;
    std::string error;  // parse error, with its line; empty when the text was read
    int errorLine = 0;

    int lineOf(const std::string& pointer) const;
};

JsonWithLines parseJsonWithLines(std::string_view text);

}  // namespace rt
