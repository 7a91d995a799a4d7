#pragma once
// One generator of a level at run time: draws the next block to spawn by weight among the
// entries whose caps still allow one more block of their kind, and the overlay (ice, chain,
// mark) for it within the generator's caps on overlaid blocks. Every draw comes from the
// level's seeded generator, so a seed replays the same spawns.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/model/level_data.h"

namespace app {
class ISeedRandom;
}

namespace board {

class ILevelBlocksController;
class ILevelModel;

class WeightedRandomBlockGenerator {
 public:
  // A spawners' generator: the entries of positive weight, capped by the block counts and
  // by the source's overlay caps.
  WeightedRandomBlockGenerator(const GeneratorData& source, const ILevelBlocksController& levelBlocksController,
                               app::ISeedRandom& seedRandom);
  // The level builder's generator of random chips: positive-weight CHIP entries, no caps.
  WeightedRandomBlockGenerator(const GeneratorData& source, app::ISeedRandom& seedRandom);

  // How many entries the last draw could choose from.
  std::int32_t GetLastBlockCount() const { return _lastBlocksCount; }
  const std::vector<BlockModifierData>& ModifierMaxDatas() const { return _modifierMaxDatas; }

  // The next entry (it lives as long as the generator); none when every entry is capped.
  const BlockSpawningData* TryGetRandomBlock();
  // The same draw among the entries other than those of `avoid`, as redrawing until one of
  // them comes would give; none when no other entry is left. The count of the last draw
  // stays that of TryGetRandomBlock.
  const BlockSpawningData* TryGetRandomBlockAvoiding(const std::vector<const BlockSpawningData*>& avoid);
  // The overlay of a block of `data` (it lives as long as `data`); none for no overlay.
  const BlockModifierData* TryGetRandomModifier(const BlockSpawningData* data, const ILevelModel& levelModel);

 private:
  WeightedRandomBlockGenerator(const GeneratorData& source, const ILevelBlocksController* levelBlocksController,
                               app::ISeedRandom& seedRandom, bool chipsOnly);

  // The entries the caps allow, less those of `avoid`, and the sum of their weights.
  std::vector<const BlockSpawningData*> Candidates(const std::vector<const BlockSpawningData*>& avoid,
                                                   std::int64_t& totalWeight) const;
  const BlockSpawningData* GetRandomWeighted(const std::vector<const BlockSpawningData*>& blocks,
                                             std::int64_t totalWeight);
  std::optional<std::size_t> GetRandomWeightedIndexForModifier(const std::vector<const BlockModifierData*>& data,
                                                               std::int64_t totalWeight, const ILevelModel& level);
  bool CheckModifierCountOnLevel(const BlockModifierData& data, const ILevelModel& level) const;
  static std::int32_t CountOnLevel(EBlockType blockType, const ILevelModel& level, std::optional<std::int32_t> health);
  // One draw below the remaining weight (clamped to what a draw can take).
  std::int64_t Draw(std::int64_t totalWeight);

  std::vector<BlockSpawningData> _blocks;
  std::vector<BlockModifierData> _modifierMaxDatas;
  app::ISeedRandom& _seedRandom;
  std::int32_t _lastBlocksCount = 0;
  const ILevelBlocksController* _levelBlocksController = nullptr;
};

}  // namespace board
