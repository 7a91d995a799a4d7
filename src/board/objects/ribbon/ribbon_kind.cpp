// Ribbons: chains of ribbon blocks.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/objects/ribbon/ribbon_level_data.h"

namespace board {

template <>
struct LevelRecord<RibbonData> {
  // One field list serves any visitor `v` that accepts a key and a member; the strings are the
  // record's keys.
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

const BoardKind& RibbonKind() {
  // Made on the first call and not deleted, so the reference stays valid even while other statics
  // are being destroyed at exit.
  static const auto& kind = *new BoardKind{
      .name = "ribbon",
      .levelLists = {LevelListOf<&RibbonLevelData::RibbonChains>("RibbonChains", 20)},
      .blocks = {{.type = EBlockType::RIBBON,
                  .token = [](const IBlockModelBehaviour& base) { return HealthToken("Rbn", base); }}},
      .effects = {{kRibbonPetalDestroyEffect, "RIBBON_PETAL_DESTROY"}},
  };
  return kind;
}

}  // namespace board
