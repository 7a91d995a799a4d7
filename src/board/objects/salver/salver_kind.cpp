// Salvers: one block over several cells sharing one health.
#include <algorithm>

#include "board/activation/airplane/target_priority.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/board_kind.h"
#include "board/model/board_kinds.h"
#include "board/objects/salver/salver_level_data.h"

namespace board {

template <>
struct LevelRecord<SalverData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Health", d.Health);
    v("Parts", d.Parts);
  }
};

namespace {

// A salver is worth what its remaining coins make it; a cell past the coins left holds none.
std::int32_t SalverTargetPriority(const BlockPriorityController& priority, Vector2Int cell,
                                  const IBlockModelBehaviour&) {
  const auto& record = priority.Record(EBlockType::SALVER);
  const ISalverModel* salver = nullptr;
  if (const auto* salvers = priority.Layers().salvers)
    for (const auto& model : salvers->AllData()) {
      const auto& parts = model->Parts();
      if (std::find(parts.begin(), parts.end(), cell) != parts.end()) {
        salver = model.get();
        break;
      }
    }
  // A salver layer that no salver claims counts as one of a single hit point.
  const std::int32_t health = salver ? salver->Health() : 1;
  if (salver && health <= 3) {
    const auto& parts = salver->Parts();
    const auto number = static_cast<std::int32_t>(std::find(parts.begin(), parts.end(), cell) - parts.begin()) + 1;
    if (number > health) return 0;
  }
  std::int32_t worth = record.Priority;
  if (record.DopPriorityType == EPriorityType::MinusPerLayer) worth -= record.DopPriority * (health - 1);
  return worth;
}

}  // namespace

const BoardKind& SalverKind() {
  static const auto& kind = *new BoardKind{
      .name = "salver",
      .levelLists = {LevelListOf<&SalverLevelData::Salvers>("Salvers", 19)},
      .blocks = {{.type = EBlockType::SALVER,
                  .goal = EGoalType::SalverCoin,
                  .coversCell = true,
                  .targetPriority = SalverTargetPriority}},
  };
  return kind;
}

}  // namespace board
