#pragma once
// Adding to a stored counter (coins, opened levels) without wrapping: a balance that would
// pass the largest 32-bit value stays there instead of turning negative.
#include <cstdint>
#include <string_view>

#include "runtime/ProgressStore.h"

namespace progress {

int32_t saturatingAdd(int32_t value, int32_t delta);
// Reads `key`, adds `delta` (saturating) and writes the sum back; returns it.
int32_t addToKey(rt::ProgressStore& store, std::string_view key, int32_t delta);

}  // namespace progress
