// Ice cream: a block of health hit away by matches beside it.
#include "board/kinds/board_kind.h"
#include "board/model/block_model.h"

namespace board {

const BoardKind& IceCreamKind() {
  static const auto& kind = *new BoardKind{
      .name = "ice cream",
      .levelLists = {LevelListOf<&LevelData::RubbishCups>("RubbishCups", 17)},
      .blocks = {{.type = EBlockType::ICE_CREAM,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Icr", base); },
                  .goal = EGoalType::RubbishCup}},
      .recordDrawings = {{7,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (const auto& entry : level.RubbishCups)
                              base[entry.Position] = "Icr" + std::to_string(entry.Health);
                          }}},
  };
  return kind;
}

}  // namespace board
