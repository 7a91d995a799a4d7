// Jelly: a layer under the cells, one or two points deep.
#include "board/kinds/board_kind.h"
#include "board/layers/jelly/jelly_level_data.h"

namespace board {

const BoardKind& JellyKind() {
  static const auto& kind = *new BoardKind{
      .name = "jelly",
      .levelLists = {LevelListOf<&JellyLevelData::Jelly>("Jelly", 10)},
      .blocks = {{.type = EBlockType::JELLY, .goal = EGoalType::Jelly}},
      .check =
          [](const LevelData& level, std::int64_t, LevelFilePath& path) {
            for (std::size_t i = 0; i < level.Of<JellyLevelData>().Jelly.size(); ++i) {
              // Jelly is drawn with one or two points; more would lie on the board unseen.
              if (level.Of<JellyLevelData>().Jelly[i].Hp < 0 || level.Of<JellyLevelData>().Jelly[i].Hp > 2)
                path.Fail("Jelly[" + std::to_string(i) + "].Hp: " +
                          std::to_string(level.Of<JellyLevelData>().Jelly[i].Hp) + " is no jelly health (0, 1 or 2)");
            }
          },
  };
  return kind;
}

}  // namespace board
