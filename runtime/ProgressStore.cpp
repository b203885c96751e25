#include "runtime/ProgressStore.h"

namespace rt {

int32_t MemoryProgressStore::read(std::string_view key, int32_t fallback) {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryProgressStore::write(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

}  // namespace rt
