// Mark generators: blocks over several cells that mark chips, and the marks on them.
#include "board/activation/airplane/target_priority.h"
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/level_model.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"

namespace board {

// Lists the record's fields by name for a visitor. D is deduced, so the one list serves const and
// mutable records alike; a field not named here reaches no visitor.
template <>
struct LevelRecord<MarkGeneratorData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Parts", d.Parts);
    v("GenerateCounter", d.GenerateCounter);
    v("Amount", d.Amount);
  }
};

namespace {

// A generator is worth hitting while a goal needs marks and none lies on the board.
std::int32_t MarkGeneratorTargetPriority(const BlockPriorityController& priority, Vector2Int,
                                         const IBlockModelBehaviour&) {
  // Asked first, so the board is walked only when a goal needs marks.
  if (!priority.GoalNeeds(EBlockType::MARK)) return 0;
  // One block whose current type is MARK is enough for 0. The walk can yield null, hence the test.
  for (const auto* block : priority.Level().IterateLevel())
    if (block && block->CurrentType() == EBlockType::MARK) return 0;
  // The kind's own priority plus the goal bonus: 10 and 100, for example, give 110.
  return priority.Record(EBlockType::MARK_GENERATOR).Priority + priority.LevelGoalPriority();
}

}  // namespace

const BoardKind& MarkGeneratorKind() {
  // Built on the first call and shared by later ones; never deleted, so references to it do not
  // dangle at exit.
  static const auto& kind = *new BoardKind{
      .name = "mark generator",
      .levelLists = {LevelListOf<&MarkGeneratorLevelData::MarkGenerators>("MarkGenerators", 37),
                     LevelListOf<&MarkGeneratorLevelData::Marks>("Marks", 39)},
      .blocks = {{.type = EBlockType::MARK_GENERATOR,
                  .token = [](const IBlockModelBehaviour&) { return std::string("MGen"); },
                  .targetPriority = MarkGeneratorTargetPriority},
                 {.type = EBlockType::MARK,
                  .layerToken = [](const IBlockModelBehaviour&) { return std::string("+Mark"); },
                  .overlay = [](std::int32_t, const IBlockKindStates&) -> std::unique_ptr<IBlockModelBehaviour> {
                    // Both arguments are ignored: a new mark is the same whatever count or states
                    // are passed in.
                    return std::make_unique<BlockModelMarkBehaviour>();
                  },
                  .spawnsAlone = false}},
  };
  return kind;
}

}  // namespace board
