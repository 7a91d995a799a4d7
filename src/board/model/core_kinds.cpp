// The kinds every board has: chips, and the specials a match makes.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"

namespace board {

template <>
struct LevelRecord<ChipData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Color", d.Color);
    v("IsRandomColor", d.IsRandomColor);
  }
};

template <>
struct LevelRecord<RandomChipData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Color", d.Color);
    v("GeneratorID", d.GeneratorID);
  }
};

template <>
struct LevelRecord<BombPositionData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Type", d.Type);
    v("Position", d.Position);
  }
};

namespace {

std::string SpecialToken(EBombType type) {
  switch (type) {
    case EBombType::VERTICAL: return "RktV";
    case EBombType::HORIZONTAL: return "RktH";
    case EBombType::SMALL: return "Bomb";
    case EBombType::BIG: return "BigB";
    case EBombType::AIRPLANE: return "Plan";
    case EBombType::NONE: break;
  }
  return "Blk1";
}

}  // namespace

const BoardKind& ChipKind() {
  static const auto& kind = *new BoardKind{
      .name = "chip",
      .levelLists = {LevelListOf<&LevelData::Chips>("Chips", 14), ChipColoursList("ChipFillColors", 26),
                     LevelListOf<&LevelData::RandomChips>("RandomChips", 27)},
      .blocks = {{.type = EBlockType::CHIP,
                  .token = [](const IBlockModelBehaviour& base) { return ChipToken(base.Chip()); }}},
      .blockLists = {BlockListOf<&LevelData::Chips>("Chips", false, 0, 0),
                     BlockListOf<&LevelData::RandomChips>("RandomChips", false, -1, 1)},
      .recordDrawings =
          {{0,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (const auto& chip : level.Chips)
                base[chip.Position] = chip.IsRandomColor ? "?" : ChipToken(chip.Color);
            }},
           {1,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (const auto& chip : level.RandomChips) base[chip.Position] = "?";
            }}},
  };
  return kind;
}

const BoardKind& SpecialsKind() {
  static const auto& kind = *new BoardKind{
      .name = "specials",
      .levelLists = {LevelListOf<&LevelData::Bombs>("Bombs", 18), LevelListOf<&LevelData::Rainbows>("Rainbows", 25)},
      .blocks = {{.type = EBlockType::BOMB,
                  .token = [](const IBlockModelBehaviour& base) { return SpecialToken(base.Bomb()); }},
                 {.type = EBlockType::RAINBOW,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Rnbw"); }}},
      .blockLists = {BlockListOf<&LevelData::Bombs>("Bombs", false, 3, 5),
                     BlockListOf<&LevelData::Rainbows>("Rainbows", false, 4, 12)},
      .recordDrawings =
          {{4,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (const auto& bomb : level.Bombs) base[bomb.Position] = SpecialToken(bomb.Type);
            }},
           {9,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (auto c : level.Rainbows) base[c] = "Rnbw";
            }}},
  };
  return kind;
}

}  // namespace board
