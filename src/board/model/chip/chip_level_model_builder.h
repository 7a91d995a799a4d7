#pragma once
// The chips of the level record: fixed colours first, then random colours that complete no
// match and, as far as five attempts allow, leave a move.

#include <cstdint>
#include <vector>

#include "board/model/level_model_builders.h"

namespace board {

class ChipLevelModelBuilder : public ILevelModelChipBuilder {
 public:
  static constexpr int MaxAttempts = 5;
  static constexpr int MaxGeneratorDraws = 10;

  ChipLevelModelBuilder(IBlockModelFactory& blockModelFactory, ICanPositionController& canPositionController,
                        app::ISeedRandom& seedRandom);

  void FillChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) override;
  void FillRandomChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) override;

  // Whether some swap of a chip with its perpendicular neighbour completes a line of three.
  static bool CheckMatch(const BlockGrid& fill, std::int32_t Width, std::int32_t Height);

 private:
  bool PlaceFromFillColors(const std::vector<EChipType>& colors, BlockGrid& fill, std::int32_t Width,
                           std::int32_t Height, Vector2Int cell);
  void Place(BlockGrid& fill, Vector2Int cell, EChipType color);

  IBlockModelFactory& _blockModelFactory;
  ICanPositionController& _canPositionController;
  app::ISeedRandom& _seedRandom;
  std::vector<Vector2Int> _placed;
};

}  // namespace board
