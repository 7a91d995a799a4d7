#pragma once
// The named collision layers of the game's scenes. Taps ray-cast through them: a locked
// (masked) zone hides what lies behind it, and analytics count taps on their own zones.

#include "engine/world/colliders.h"

namespace app {

inline constexpr const char* kDefaultCollisionLayer = "Default";
inline constexpr const char* kMaskedZoneCollisionLayer = "MaskedZone";
inline constexpr const char* kAnalyticsTapZoneCollisionLayer = "AnalyticsTapZone";

// "Default" 0, "MaskedZone" 8, "AnalyticsTapZone" 9.
const engine::CollisionLayerTable& CollisionLayers();

}  // namespace app
