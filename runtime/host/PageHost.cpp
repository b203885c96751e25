#include "runtime/host/PageHost.h"

#include <iostream>

namespace rt {

void PageHost::reportError(std::string_view line) const {
    if (sink_)
        sink_(line);
    else
        std::cerr << line << "\n";  // before any engine exists
}

std::optional<nlohmann::json> PageHost::call(std::string_view function,
                                             const nlohmann::json& args) {
    try {
        return invoke(function, args);
    } catch (const std::exception& e) {
        reportError("the page's " + std::string(function) + " failed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace rt
