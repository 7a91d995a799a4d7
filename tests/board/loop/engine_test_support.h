#pragma once
// Shared pieces of the board engine tests: a board drawn as text and the damage hold that
// holds nothing unless told.

#include <cctype>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/board_test_support.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace engine_test {

using namespace board;

class FakeDamageHold : public IBlockStateDamageController {
 public:
  void AddBlockDamage(IBlockModel& block, EBlockType) override { held.insert(&block); }
  void RemoveBlockDamage(IBlockModel& block) override { held.erase(&block); }
  bool IsBlockDamage(const IBlockModel& block) const override { return held.count(&block) != 0; }
  bool IsBlockTypeDamage(const IBlockModel& block, EBlockType) const override { return IsBlockDamage(block); }
  void Clear() override { held.clear(); }
  std::vector<Vector2Int> LockPositionBlocks() const override { return {}; }
  std::unordered_set<const IBlockModel*> held;
};

inline EChipType ColourOf(char c) {
  switch (c) {
    case 'R': return EChipType::RED;
    case 'G': return EChipType::GREEN;
    case 'B': return EChipType::BLUE;
    case 'Y': return EChipType::YELLOW;
    default: return EChipType::NONE;
  }
}

// A board from rows of text, the top row first (y grows upwards, x to the right):
//   R G B Y  a chip of that colour; lower case marks the origin (at most one)
//   .        an empty board cell
//   #        no board cell
class TextBoard {
 public:
  explicit TextBoard(const std::vector<std::string>& rows) : factory(board_test::ContentBlocks().factory) {
    LevelData data;
    const auto height = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] != '#') data.Frame.push_back({x, height - 1 - row});
    model.InitializeLevel(data);
    for (std::int32_t row = 0; row < height; ++row) {
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x) {
        const char c = rows[row][x];
        const EChipType colour = ColourOf(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        if (colour == EChipType::NONE) continue;
        auto chip = factory.CreateBlock(EBlockType::CHIP, {x, height - 1 - row}, 1, colour, EBombType::NONE);
        if (std::islower(static_cast<unsigned char>(c))) origin = chip.get();
        model.PutBlock(chip);
      }
    }
  }

  // The cells of the rows marked 'x', the top row first.
  static std::vector<Vector2Int> Marked(const std::vector<std::string>& rows) {
    std::vector<Vector2Int> cells;
    const auto height = static_cast<std::int32_t>(rows.size());
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] == 'x') cells.push_back({x, height - 1 - row});
    return cells;
  }

  BlockModelFactory factory;
  LevelModel model;
  IBlockModel* origin = nullptr;
};

}  // namespace engine_test
