/*
 * Turns a level's Nut list into duck blocks, after checking the list and the generators to see
 * whether this level can have ducks at all.
 */
#include "board/objects/chocolate_duck/chocolate_duck.h"

#include <algorithm>

#include "board/model/level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"

namespace board {

BlockList ChocolateDuckModelBuilder::Build(const LevelData& data) {
  const bool spawned = std::any_of(data.Generators.begin(), data.Generators.end(), [](const GeneratorData& g) {
    return std::any_of(g.Blocks.begin(), g.Blocks.end(),
                       [](const BlockSpawningData& b) { return b.BlockType == EBlockType::CHOCOLATEDUCK; });
  });
  // One generator that lists CHOCOLATEDUCK is enough to keep the counts, even with an empty Nut
  // list.
  if (data.Of<ChocolateDuckLevelData>().Nut.empty() && !spawned)
    for (app::IPoolConfig* config : _poolConfigs)
      if (config) config->SetCount(0);
  return HpBlocks(_factory, data.Of<ChocolateDuckLevelData>().Nut, EBlockType::CHOCOLATEDUCK);
}

}  // namespace board
