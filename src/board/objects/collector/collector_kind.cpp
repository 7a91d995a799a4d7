// Collectors: a path of cells ending at a hole that takes the items brought to it.
#include "board/model/board_kind.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/collector/collector_mechanic.h"
#include "engine/di/container.h"

namespace board {

template <>
struct LevelRecord<HoleData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Segments", d.Segments);
  }
};

// Beside the kind, so that what reads level files (the fuzzer too) links without the mechanic.
KindGoalConnection CollectorGoals(ICollectorController& collectors) {
  return [&collectors](IGoalCounting& goals, engine::SubscriptionBag& subscriptions) {
    subscriptions += collectors.OnCollectorDestroy.Subscribe(
        [&goals](IBlockModel& block) { goals.ChangeFromCell(block.Position(), EGoalType::Hole); });
  };
}

const BoardKind& CollectorKind() {
  static const auto& kind = *new BoardKind{
      .name = "collector",
      .levelLists = {LevelListOf<&CollectorLevelData::Holes>("Holes", 41)},
      .blocks = {{.type = EBlockType::COLLECTOR, .goal = EGoalType::Hole}},
      .goalSource = [](engine::di::Scope& scope) -> KindGoalConnection {
        auto* collectors = scope.TryResolve<ICollectorController>();
        return collectors ? CollectorGoals(*collectors) : KindGoalConnection{};
      },
  };
  return kind;
}

}  // namespace board
