// Ice bombs: chips with a counter that end the level when it runs out.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/objects/ice_bomb/ice_bomb.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/ports/core_audio.h"

namespace board {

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

namespace {

bool IsIceBombColour(EChipType c) { return c >= EChipType::BLUE && c <= EChipType::YELLOW; }

void CheckIceBombs(const LevelData& level, std::int64_t, LevelFilePath& path) {
  const IceBombLevelData& bombs = level.Of<IceBombLevelData>();
  for (std::size_t i = 0; i < bombs.IceBombs.size(); ++i) {
    const auto& bomb = bombs.IceBombs[i];
    if (!bomb.IsRandomColor && !IsIceBombColour(bomb.Color))
      path.Fail("IceBombs[" + std::to_string(i) + "].Color: " + std::to_string(static_cast<std::int32_t>(bomb.Color)) +
                " is no chip colour; a bomb of fixed colour needs one (0 to 6)");
  }
  for (std::size_t i = 0; i < bombs.IceChipFillColors.size(); ++i)
    if (!IsIceBombColour(bombs.IceChipFillColors[i]))
      path.Fail("IceChipFillColors[" + std::to_string(i) + "]: " +
                std::to_string(static_cast<std::int32_t>(bombs.IceChipFillColors[i])) + " is no chip colour (0 to 6)");
}

}  // namespace

const BoardKind& IceBombKind() {
  static const auto& kind = *new BoardKind{
      .name = "ice bomb",
      .levelLists = {LevelListOf<&IceBombLevelData::IceChipFillColors>("IceChipFillColors", 28),
                     LevelListOf<&IceBombLevelData::IceBombs>("IceBombs", 44)},
      .blocks = {{.type = EBlockType::ICETIMEBOMB,
                  .token = [](const IBlockModelBehaviour& base) { return "Tb" + ChipToken(base.Chip()); },
                  .tapSound = ECoreAudio::ICE_BOMB_TAP,
                  .ownDestroyClip = true}},
      .blockLists = {BlockListOf<&IceBombLevelData::IceBombs>("IceBombs", true, 6, 8)},
      .recordDrawings = {{10,
                          [](const LevelData& level, std::map<Vector2Int, std::string>& base,
                             std::map<Vector2Int, std::string>&) {
                            for (const auto& bomb : level.Of<IceBombLevelData>().IceBombs)
                              base[bomb.Position] =
                                  "Tb" + (bomb.IsRandomColor ? std::string("?") : ChipToken(bomb.Color));
                          }}},
      .check = CheckIceBombs,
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
