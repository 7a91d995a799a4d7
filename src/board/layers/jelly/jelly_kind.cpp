// Jelly: a layer under the cells, one or two points deep.
#include "board/kinds/board_kind.h"

namespace board {

const BoardKind& JellyKind() {
  static const auto& kind = *new BoardKind{
      .name = "jelly",
      .levelLists = {LevelListOf<&LevelData::Jelly>("Jelly", 10)},
      .blocks = {{.type = EBlockType::JELLY, .goal = EGoalType::Jelly}},
  };
  return kind;
}

}  // namespace board
