#include "runtime/Log.h"

#include <algorithm>

namespace rt {

void Log::add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (echo_)
        echo_(lines_.items().back());
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

bool Log::hasLineStartingWith(std::string_view prefix) const {
    return std::any_of(lines().begin(), lines().end(),
                       [&](const LogLine& l) { return l.text.starts_with(prefix); });
}

size_t Log::count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines().begin(), lines().end(),
                                             [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace rt
