#pragma once
// Collision layers: every collider sits on one layer (0 to 31); ray casts and queries take
// a mask of the layers they look at.
#include <cstdint>

namespace rt {

inline constexpr int32_t kDefaultLayer = 0;
// Colliders on this layer are skipped by ray casts with the default mask.
inline constexpr int32_t kIgnoreRaycastLayer = 2;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

inline constexpr uint32_t layerBit(int32_t layer) {
    return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}

// Whether a query also reports trigger volumes.
enum class TriggerQuery { Ignore, Collide };

}  // namespace rt
