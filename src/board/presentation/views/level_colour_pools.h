#pragma once
// Pools by chip colour, added on demand: a level scene builds the spare objects of the
// colours its level names when that level loads, not of all seven colours.

#include <map>

#include "app/pools.h"
#include "board/model/chip/chip_level_data.h"
#include "engine/scene/prefab.h"

namespace board {

template <typename T>
void PrewarmLevelColours(app::IPoolsManager<T>& pools, const std::map<EChipType, engine::Prefab>& byColour,
                         const LevelData& level) {
  for (EChipType colour : ChipColoursOf(level))
    if (auto it = byColour.find(colour); it != byColour.end()) pools.Prewarm(it->second);
}

}  // namespace board
