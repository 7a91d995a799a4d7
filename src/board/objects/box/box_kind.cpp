// Boxes: blocks broken by matches beside them.
#include "board/kinds/board_kind.h"
#include "board/model/block_model.h"

namespace board {

const BoardKind& BoxKind() {
  static const auto& kind = *new BoardKind{
      .name = "box",
      .levelLists = {LevelListOf<&LevelData::Boxes>("Boxes", 15)},
      .blocks = {{.type = EBlockType::BOX,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Box", base); },
                  .goal = EGoalType::Box}},
      .blockLists = {BlockListOf<&LevelData::Boxes>("Boxes", false, 1, 2)},
      .recordDrawings = {{5,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (const auto& entry : level.Boxes)
                              base[entry.Position] = "Box" + std::to_string(entry.Health);
                          }}},
  };
  return kind;
}

}  // namespace board
