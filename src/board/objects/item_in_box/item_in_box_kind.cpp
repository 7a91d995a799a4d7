// Items in a box: blocks that a hit beside them collects.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"

namespace board {

// Hands back the blocks of the list's cells, built by CellBlocks through _factory.
BlockList ItemInBoxLevelModelBuilder::Build(const LevelData& data) {
  return CellBlocks(_factory, data.Of<ItemInBoxLevelData>().ItemInBox, EBlockType::ITEM_IN_BOX);
}

const BoardKind& ItemInBoxKind() {
  // Made once, on the first call, and never deleted, so the reference stays valid until the
  // process ends, even while other statics are being destroyed.
  static const auto& kind = *new BoardKind{
      .name = "item in box",
      .levelLists = {LevelListOf<&ItemInBoxLevelData::ItemInBox>("ItemInBox", 31)},
      .blocks = {{.type = EBlockType::ITEM_IN_BOX,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Item"); },
                  .goal = EGoalType::ItemInBox}},
      .recordDrawings = {{8,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // Keyed by cell: a cell listed twice still gives one "Item", and an
                            // entry already in base for that cell is replaced.
                            for (auto c : level.Of<ItemInBoxLevelData>().ItemInBox) base[c] = "Item";
                          }}},
  };
  return kind;
}

}  // namespace board
