#pragma once
// Where an application keeps its files for the user: $XDG_DATA_HOME/<folder>/<file>, else
// $HOME/.local/share/<folder>/<file>.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// None when neither variable gives a usable (absolute) folder. A relative $XDG_DATA_HOME is
// ignored, as the base directory rules ask.
std::optional<std::string> userDataFile(std::string_view folder, std::string_view file,
                                        const EnvironmentLookup& env);
std::optional<std::string> userDataFile(std::string_view folder, std::string_view file);

}  // namespace rt
