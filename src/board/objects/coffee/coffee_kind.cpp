// Coffee: the water rows from the bottom of the board and the coffee blocks in them.
#include <unordered_set>

#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/board_kinds.h"
#include "board/objects/coffee/coffee_level_data.h"

namespace board {

template <>
struct LevelRecord<WaterBlockData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Type", d.Type);
    v("Position", d.Position);
    v("Hp", d.Hp);
  }
};

namespace {

// The coffee line counts rows of the board; coffee blocks are whole blocks.
void CheckCoffee(const LevelData& level, std::int64_t height, LevelFilePath& path) {
  if (level.LevelCoffee < -1 || level.LevelCoffee > height)
    path.Fail("LevelCoffee: " + std::to_string(level.LevelCoffee) + " is no coffee level (-1 for none, up to the " +
              std::to_string(height) + " rows of the board)");
  std::unordered_set<Vector2Int> coffee;
  for (std::size_t i = 0; i < level.Of<CoffeeLevelData>().WaterBlocks.size(); ++i) {
    const WaterBlockData& block = level.Of<CoffeeLevelData>().WaterBlocks[i];
    const std::string at = "WaterBlocks[" + std::to_string(i) + "]";
    if (!coffee.insert(block.Position).second)
      path.Fail(at + ".Position: the cell " + LevelFileCellText(block.Position) + " holds another coffee block");
    const BoardBlockKind* kind = FindBlockKind(block.Type);
    if (kind && kind->overlay)
      path.Fail(at + ".Type: " + std::string(BlockTypeName(block.Type)) + " is a layer, not a block");
    if (block.Hp < 1) path.Fail(at + ".Hp: " + std::to_string(block.Hp) + " is no health (1 or more)");
  }
}

}  // namespace

const BoardKind& CoffeeKind() {
  static const auto& kind = *new BoardKind{
      .name = "coffee",
      .levelLists = {LevelListOf<&LevelData::LevelCoffee>("LevelCoffee", 6),
                     LevelListOf<&CoffeeLevelData::WaterBlocks>("WaterBlocks", 43)},
      .blocks = {{.type = EBlockType::COFFEEMACHINE,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Cof", base); },
                  .ownDestroyClip = true},
                 {.type = EBlockType::MARSHMALLOW,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Mrsh"); }}},
      .blockLists = {BlockListOf<&CoffeeLevelData::WaterBlocks>("WaterBlocks", false, -1, 9)},
      .check = CheckCoffee,
  };
  return kind;
}

}  // namespace board
