// Items in a box: blocks that a hit beside them collects.
#include "board/kinds/board_kind.h"
#include "board/model/block_model.h"

namespace board {

const BoardKind& ItemInBoxKind() {
  static const auto& kind = *new BoardKind{
      .name = "item in box",
      .levelLists = {LevelListOf<&LevelData::ItemInBox>("ItemInBox", 31)},
      .blocks = {{.type = EBlockType::ITEM_IN_BOX,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Item"); },
                  .goal = EGoalType::ItemInBox}},
      .blockLists = {BlockListOf<&LevelData::ItemInBox>("ItemInBox", true, 7, 11)},
      .recordDrawings = {{8,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (auto c : level.ItemInBox) base[c] = "Item";
                          }}},
  };
  return kind;
}

}  // namespace board
