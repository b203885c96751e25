#include "runtime/host/BrowserProgressStore.h"

#include <limits>
#include <string>

namespace rt {

int32_t BrowserProgressStore::read(std::string_view key, int32_t fallback) {
    std::optional<nlohmann::json> value = page_.call("storeRead", nlohmann::json::array({key}));
    if (!value || value->is_null())
        return fallback;
    if (value->is_number_integer()) {
        const bool fits =
            value->is_number_unsigned()
                ? value->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                : value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                      value->get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (fits)
            return static_cast<int32_t>(value->get<int64_t>());
    }
    page_.reportError("save store: the page holds " + value->dump() + " under \"" +
                      std::string(key) + "\", which is not a 32-bit integer; it reads as missing");
    return fallback;
}

void BrowserProgressStore::write(std::string_view key, int32_t value) {
    page_.call("storeWrite", nlohmann::json::array({key, value}));
}

void BrowserProgressStore::clear() {
    page_.call("storeClear", nlohmann::json::array());
}

}  // namespace rt
