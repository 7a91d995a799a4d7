// Mark generators: blocks over several cells that mark chips, and the marks on them.
#include <unordered_set>

#include "board/activation/airplane/target_priority.h"
#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kind.h"
#include "board/model/level_model.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"

namespace board {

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

// A mark generator is a block of its own over its cells: a cell shared with another
// generator or a ribbon would evict one at the build, and a mark over a generator cell would
// hide the generator from its own removal.
void CheckMarkGenerators(const LevelData& level, std::int64_t, LevelFilePath& path) {
  std::unordered_set<Vector2Int> ribbons;
  for (const RibbonChainData& chain : level.Of<RibbonLevelData>().RibbonChains)
    for (const RibbonData& ribbon : chain.Ribbons) ribbons.insert(ribbon.Position);
  std::unordered_set<Vector2Int> generators;
  for (std::size_t i = 0; i < level.Of<MarkGeneratorLevelData>().MarkGenerators.size(); ++i)
    for (std::size_t j = 0; j < level.Of<MarkGeneratorLevelData>().MarkGenerators[i].Parts.size(); ++j) {
      const Vector2Int c = level.Of<MarkGeneratorLevelData>().MarkGenerators[i].Parts[j];
      const std::string at = "MarkGenerators[" + std::to_string(i) + "].Parts[" + std::to_string(j) + "]";
      if (!generators.insert(c).second)
        path.Fail(at + ": the cell " + LevelFileCellText(c) + " already belongs to a mark generator");
      if (ribbons.count(c)) path.Fail(at + ": the cell " + LevelFileCellText(c) + " holds a ribbon");
    }
  for (std::size_t i = 0; i < level.Of<MarkGeneratorLevelData>().Marks.size(); ++i) {
    const Vector2Int c = level.Of<MarkGeneratorLevelData>().Marks[i];
    if (generators.count(c))
      path.Fail("Marks[" + std::to_string(i) + "]: the cell " + LevelFileCellText(c) + " belongs to a mark generator");
  }
}

// A generator is worth hitting while a goal needs marks and none lies on the board.
std::int32_t MarkGeneratorTargetPriority(const BlockPriorityController& priority, Vector2Int,
                                         const IBlockModelBehaviour&) {
  if (!priority.GoalNeeds(EBlockType::MARK)) return 0;
  for (const auto* block : priority.Level().IterateLevel())
    if (block && block->CurrentType() == EBlockType::MARK) return 0;
  return priority.Record(EBlockType::MARK_GENERATOR).Priority + priority.LevelGoalPriority();
}

}  // namespace

const BoardKind& MarkGeneratorKind() {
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
                    return std::make_unique<BlockModelMarkBehaviour>();
                  },
                  .spawnsAlone = false}},
      .check = CheckMarkGenerators,
  };
  return kind;
}

}  // namespace board
