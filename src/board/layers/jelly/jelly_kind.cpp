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
      .cellTargetPriority = JellyTargetPriority,
  };
  return kind;
}

}  // namespace board
