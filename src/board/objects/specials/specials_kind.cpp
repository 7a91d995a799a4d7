// Specials: the bombs and rainbows a match makes, and a level may start with.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/level_model_builders.h"
#include "board/objects/specials/specials_level_data.h"

namespace board {

template <>
struct LevelRecord<BombPositionData> {
  // D is deduced, so one field list serves both const and mutable records.
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Type", d.Type);
    v("Position", d.Position);
  }
};

namespace {

// NONE and values outside the enum share the fallback token.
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

// Makes one block of health 1 per record, in list order. Positions are not compared, so two
// records on one cell give two blocks.
BlockList BombLevelModelBuilder::Build(const LevelData& data) {
  const auto& bombs = data.Of<SpecialsLevelData>().Bombs;
  BlockList out;
  out.reserve(bombs.size());
  for (const BombPositionData& bomb : bombs)
    out.push_back(_factory.CreateBlock(EBlockType::BOMB, bomb.Position, 1, EChipType::NONE, bomb.Type));
  return out;
}

BlockList RainbowLevelModelBuilder::Build(const LevelData& data) {
  // A rainbow has no data beyond its cell, so the plain position list is enough for the shared
  // helper.
  return CellBlocks(_factory, data.Of<SpecialsLevelData>().Rainbows, EBlockType::RAINBOW);
}

// The kind is built on the first call and never deleted, so the reference stays valid even while
// other statics are being destroyed. Blocks and level records draw with the same tokens, so a bomb
// or rainbow looks alike in both.
const BoardKind& SpecialsKind() {
  static const auto& kind = *new BoardKind{
      .name = "specials",
      .levelLists = {LevelListOf<&SpecialsLevelData::Bombs>("Bombs", 18),
                     LevelListOf<&SpecialsLevelData::Rainbows>("Rainbows", 25)},
      .blocks = {{.type = EBlockType::BOMB,
                  .token = [](const IBlockModelBehaviour& base) { return SpecialToken(base.Bomb()); }},
                 {.type = EBlockType::RAINBOW,
                  .token = [](const IBlockModelBehaviour&) { return std::string("Rnbw"); }}},
      .recordDrawings =
          {{4,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              // Assignment replaces what the cell held, so of two bombs on one cell the later
              // record shows.
              for (const auto& bomb : level.Of<SpecialsLevelData>().Bombs)
                base[bomb.Position] = SpecialToken(bomb.Type);
            }},
           {9,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (auto c : level.Of<SpecialsLevelData>().Rainbows) base[c] = "Rnbw";
            }}},
  };
  return kind;
}

}  // namespace board
