// Honey: a layer under the cells that spreads, and the pancakes that stand on it.
#include <cstdint>
#include <unordered_set>

#include "board/activation/airplane/target_priority.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"

namespace board {

namespace {

// While pancakes are a goal, an airplane steers by where it starts and what it carries:
// from a covered cell (carpet or honey) a plain airplane seeks the pancakes' surroundings
// and one carrying a special any cell without honey; from an open cell one carrying a
// special seeks honey.
class HoneyTargetRequestRule final : public ITargetRequestRule {
 public:
  void Begin(const BlockPriorityController& priority, Vector2Int start, bool isBomb) override {
    const auto& layers = priority.Layers();
    const bool covered =
        (layers.carpet && layers.carpet->GetCarpet(start)) || (layers.honey && layers.honey->GetHoneyDough(start));
    _honeyLogick = covered ? (isBomb ? EHoneyLogick::Free : EHoneyLogick::Pancak)
                           : (isBomb ? EHoneyLogick::Honey : EHoneyLogick::Not);

    _nearPancakes.clear();
    const auto& level = priority.Level();
    const auto* data = level.CurrentData();
    if (!data) return;
    for (const auto turtle : data->Of<HoneyLevelData>().Turtles) {
      const auto* block = level.GetBlockOrDefault(turtle);
      if (!block || block->CurrentType() != EBlockType::PANCAKES) continue;
      for (std::int32_t dy = -2; dy <= 2; ++dy) {
        const std::int32_t reach = (dy == -2 || dy == 2) ? 1 : 2;
        for (std::int32_t dx = -reach; dx <= reach; ++dx) _nearPancakes.insert(turtle + Vector2Int{dx, dy});
      }
    }
  }

  std::int32_t Adjust(const BlockPriorityController& priority, Vector2Int cell, std::int32_t worth) const override {
    if (!priority.GoalNeeds(EBlockType::PANCAKES)) return worth;
    const auto honeyBonus = priority.Record(EBlockType::HONEYLAYER).DopPriority;
    const auto* honey = priority.Layers().honey;
    if (honey && honey->GetHoneyDough(cell)) {
      switch (_honeyLogick) {
        case EHoneyLogick::Free: return 0;
        case EHoneyLogick::Honey: {
          const std::int32_t sum = worth + priority.GoalBonus(EBlockType::PANCAKES);
          return sum - sum / 10 + honeyBonus;
        }
        default: return worth;
      }
    }
    if (_honeyLogick == EHoneyLogick::Free || (_honeyLogick == EHoneyLogick::Pancak && _nearPancakes.count(cell) != 0))
      return worth + honeyBonus;
    return worth;
  }

 private:
  // The pancake mode of one request.
  enum class EHoneyLogick : std::int32_t { Not = 0, Honey = 1, Free = 2, Pancak = 3 };
  EHoneyLogick _honeyLogick = EHoneyLogick::Not;
  std::unordered_set<Vector2Int> _nearPancakes;
};

}  // namespace

const BoardKind& HoneyKind() {
  static const auto& kind = *new BoardKind{
      .name = "honey",
      .levelLists = {LevelListOf<&HoneyLevelData::TurtleDough>("TurtleDough", 35),
                     LevelListOf<&HoneyLevelData::Turtles>("Turtles", 36)},
      .blocks = {{.type = EBlockType::HONEYLAYER},
                 {.type = EBlockType::PANCAKES, .goal = EGoalType::Pancakes, .ownDestroyClip = true}},
      .targetRequestRule = [] { return std::unique_ptr<ITargetRequestRule>(new HoneyTargetRequestRule); },
  };
  return kind;
}

}  // namespace board
