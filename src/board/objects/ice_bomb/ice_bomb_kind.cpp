// Ice bombs: chips with a counter that end the level when it runs out.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/ice_bomb/ice_bomb.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

// Turns ice bomb data into the tables a board kind is made of. Fields hands each member of a level
// record to a visitor under its key, so one list of names serves whatever visitor is passed in.
// IceBombKind then gathers the two level lists, the block's token and tap sound, the drawing of
// the recorded level and the effect names into a single BoardKind.
template <>
struct LevelRecord<IceBombTimeData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Color", d.Color);
    v("Time", d.Time);
    v("Health", d.Health);
    v("IsRandomColor", d.IsRandomColor);
  }
};

const BoardKind& IceBombKind() {
  // Built on the first call and never deleted, so the returned reference stays valid even while
  // other statics are being destroyed.
  static const auto& kind = *new BoardKind{
      .name = "ice bomb",
      .levelLists = {LevelListOf<&IceBombLevelData::IceChipFillColors>("IceChipFillColors", 28),
                     LevelListOf<&IceBombLevelData::IceBombs>("IceBombs", 44)},
      .blocks = {{.type = EBlockType::ICETIMEBOMB,
                  .token = [](const IBlockModelBehaviour& base) { return "Tb" + ChipToken(base.Chip()); },
                  .tapSound = ECoreAudio::ICE_BOMB_TAP,
                  .ownDestroyClip = true}},
      .recordDrawings = {{10,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            // IsRandomColor wins over Color: such a bomb is drawn "Tb?" whatever
                            // colour its record holds.
                            for (const auto& bomb : level.Of<IceBombLevelData>().IceBombs)
                              base[bomb.Position] =
                                  "Tb" + (bomb.IsRandomColor ? std::string("?") : ChipToken(bomb.Color));
                          }}},
      .effects = {{kIceBombActivationEffect, "ICEBOMB_ACTIVATION"},
                  {kIceBombFreezeEffect, "ICEBOMB_FREEZ"},
                  {kIceBombChipFreezeEffect, "ICEBOMB_CHIP_FREEZ"},
                  {kIceBombDestroyEffect, "ICEBOMB_DESTROY"},
                  {kIceBombTapEffect, "ICEBOMB_TAP"},
                  {kIceBombExplosionEffect, "ICEBOMB_EXPLOSION"}},
  };
  return kind;
}

}  // namespace board
