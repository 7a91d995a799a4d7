// Honey: a layer under the cells that spreads, and the pancakes that stand on it.
#include "board/kinds/board_kind.h"

namespace board {

const BoardKind& HoneyKind() {
  static const auto& kind = *new BoardKind{
      .name = "honey",
      .levelLists = {LevelListOf<&LevelData::TurtleDough>("TurtleDough", 35),
                     LevelListOf<&LevelData::Turtles>("Turtles", 36)},
      .blocks = {{.type = EBlockType::HONEYLAYER},
                 {.type = EBlockType::PANCAKES, .goal = EGoalType::Pancakes, .ownDestroyClip = true}},
      .blockLists = {BlockListOf<&LevelData::Turtles>("Turtles", false, -1, 14)},
  };
  return kind;
}

}  // namespace board
