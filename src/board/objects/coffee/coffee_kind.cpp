// Coffee: the water rows from the bottom of the board and the coffee blocks in them.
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

// A coffee block's kind must stand alone: a layer has no block data, and the factory
// throws for it. The line, two blocks on one cell (the later one stands) and the health are
// kept as written.
void CheckCoffee(const LevelData& level, std::int64_t, LevelFilePath& path) {
  for (std::size_t i = 0; i < level.Of<CoffeeLevelData>().WaterBlocks.size(); ++i) {
    const WaterBlockData& block = level.Of<CoffeeLevelData>().WaterBlocks[i];
    const BoardBlockKind* kind = FindBlockKind(block.Type);
    if (kind && !kind->spawnsAlone)
      path.Fail("WaterBlocks[" + std::to_string(i) + "].Type: " + std::string(BlockTypeName(block.Type)) +
                " is a layer, not a block");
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
      .check = CheckCoffee,
  };
  return kind;
}

}  // namespace board
