// Ribbons: chains of ribbon blocks.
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

// A chain of no ribbon is no chain. A cell two ribbons name holds the later one; a
// ribbon's health is kept as written.
void CheckRibbons(const LevelData& level, std::int64_t, LevelFilePath& path) {
  const auto& chains = level.Of<RibbonLevelData>().RibbonChains;
  for (std::size_t i = 0; i < chains.size(); ++i)
    if (chains[i].Ribbons.empty()) path.Fail("RibbonChains[" + std::to_string(i) + "].Ribbons: no ribbon");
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
