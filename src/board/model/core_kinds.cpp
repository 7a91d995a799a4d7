// The kind every board has: chips.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"

namespace board {

// The strings are the keys of the record and the members their storage, so renaming a member is
// harmless to the data while changing a string is not.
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

const BoardKind& ChipKind() {
  // Built on the first call and never destroyed, so other code may hold the reference for the
  // whole run.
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
              // Draws from the level record, before any block exists, so a chip whose colour is
              // still to be drawn appears as a question mark. Assigning by position lets a later
              // chip replace an earlier one on the same cell.
              for (const auto& chip : level.Chips)
                base[chip.Position] = chip.IsRandomColor ? "?" : ChipToken(chip.Color);
            }},
           {1,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              // The record's Color is not consulted, as the colour depends on a generator.
              for (const auto& chip : level.RandomChips) base[chip.Position] = "?";
            }}},
  };
  return kind;
}

}  // namespace board
