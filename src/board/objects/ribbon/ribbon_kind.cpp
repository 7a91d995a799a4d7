// Ribbons: chains of ribbon blocks.
#include <unordered_set>

#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/objects/ribbon/ribbon_level_data.h"

namespace board {

template <>
struct LevelRecord<RibbonData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Health", d.Health);
  }
};

template <>
struct LevelRecord<RibbonChainData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Ribbons", d.Ribbons);
  }
};

namespace {

// A ribbon is a block of its own: a cell shared by two would evict one at the build and
// break its chain.
void CheckRibbons(const LevelData& level, std::int64_t, LevelFilePath& path) {
  const auto& chains = level.Of<RibbonLevelData>().RibbonChains;
  std::unordered_set<Vector2Int> ribbons;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    const std::string chain = "RibbonChains[" + std::to_string(i) + "].Ribbons";
    if (chains[i].Ribbons.empty()) path.Fail(chain + ": no ribbon");
    for (std::size_t j = 0; j < chains[i].Ribbons.size(); ++j) {
      const RibbonData& ribbon = chains[i].Ribbons[j];
      const std::string at = chain + "[" + std::to_string(j) + "]";
      if (!ribbons.insert(ribbon.Position).second)
        path.Fail(at + ".Position: the cell " + LevelFileCellText(ribbon.Position) + " already holds a ribbon");
      if (ribbon.Health < 1)
        path.Fail(at + ".Health: " + std::to_string(ribbon.Health) + " leaves the ribbon broken; it needs 1 or more");
    }
  }
}

}  // namespace

const BoardKind& RibbonKind() {
  static const auto& kind = *new BoardKind{
      .name = "ribbon",
      .levelLists = {LevelListOf<&RibbonLevelData::RibbonChains>("RibbonChains", 20)},
      .blocks = {{.type = EBlockType::RIBBON,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Rbn", base); }}},
      .check = CheckRibbons,
      .effects = {{kRibbonPetalDestroyEffect, "RIBBON_PETAL_DESTROY"}},
  };
  return kind;
}

}  // namespace board
