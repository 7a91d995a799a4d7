// Jelly: a layer under the cells, one or two points deep.
#include "board/kinds/board_kind.h"

namespace board {

const BoardKind& JellyKind() {
  static const auto& kind = *new BoardKind{
      .name = "jelly",
      .levelLists = {LevelListOf<&LevelData::Jelly>("Jelly", 10)},
      .blocks = {{.type = EBlockType::JELLY, .goal = EGoalType::Jelly}},
      .check =
          [](const LevelData& level, std::int64_t, LevelFilePath& path) {
            for (std::size_t i = 0; i < level.Jelly.size(); ++i) {
              // Jelly is drawn with one or two points; more would lie on the board unseen.
              if (level.Jelly[i].Hp < 0 || level.Jelly[i].Hp > 2)
                path.Fail("Jelly[" + std::to_string(i) + "].Hp: " + std::to_string(level.Jelly[i].Hp) +
                          " is no jelly health (0, 1 or 2)");
            }
          },
  };
  return kind;
}

}  // namespace board
