#include "progress/Counters.h"

#include <limits>

namespace progress {

int32_t saturatingAdd(int32_t value, int32_t delta) {
    int64_t sum = static_cast<int64_t>(value) + delta;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

int32_t addToKey(rt::ProgressStore& store, std::string_view key, int32_t delta) {
    int32_t next = saturatingAdd(store.read(key), delta);
    store.write(key, next);
    return next;
}

}  // namespace progress
