// Jelly: a layer under the cells, one or two points deep.
#include <algorithm>

#include "board/activation/airplane/target_priority.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/board_kind.h"

namespace board {

namespace {

// Jelly is worth hitting, and more so over a ticket it holds.
std::int32_t JellyTargetPriority(const BlockPriorityController& priority, Vector2Int cell) {
  const auto& layers = priority.Layers();
  if (!layers.jelly || layers.jelly->GetJelly(cell) == 0) return 0;
  std::int32_t worth = priority.GoalBonus(EBlockType::JELLY) + priority.Record(EBlockType::JELLY).Priority;
  if (layers.tickets)
    for (const auto& ticket : layers.tickets->AllData()) {
      const auto& parts = ticket->Parts();
      if (std::find(parts.begin(), parts.end(), cell) != parts.end())
        return worth + priority.GoalBonus(EBlockType::TICKET) + priority.Record(EBlockType::TICKET).Priority;
    }
  return worth;
}

}  // namespace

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
      .cellTargetPriority = JellyTargetPriority,
  };
  return kind;
}

}  // namespace board
