// The kind every board has: chips.
#include "board/model/block_model.h"
#include "board/model/board_kind.h"
#include "board/model/chip/chip_level_data.h"

namespace board {

// One field list serves every visitor: V gets each key with a reference to its member, and D is
// deduced, so a const record fits as well as a mutable one.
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

const std::vector<EChipType>& DefaultChipFillColors() {
  // Allocated once and never freed, so the returned reference stays good even while other statics
  // are destroyed at exit.
  static const auto& colours = *new std::vector<EChipType>{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN};
  return colours;
}

std::vector<EChipType> ChipColoursOf(const LevelData& level) {
  // YELLOW sets the size of the table. A colour numbered above it would be skipped by note and
  // never reported.
  constexpr auto kColours = static_cast<std::size_t>(EChipType::YELLOW) + 1;
  bool named[kColours] = {};
  auto note = [&](EChipType colour) {
    const auto i = static_cast<std::int32_t>(colour);
    if (i >= 0 && static_cast<std::size_t>(i) < kColours) named[i] = true;
  };
  const auto& chips = level.Of<ChipLevelData>();
  // An absent list counts as the default colours, while an empty one adds none. RandomChips need
  // no pass of their own, because their generators are read below.
  for (EChipType colour : chips.ChipFillColors ? *chips.ChipFillColors : DefaultChipFillColors()) note(colour);
  for (const ChipData& chip : chips.Chips) note(chip.Color);
  for (const GeneratorData& generator : level.Generators)
    for (const BlockSpawningData& block : generator.Blocks) note(block.ChipType);
  for (const SpecialGeneratorData& generator : level.SpecialGenerators)
    for (const BlockSpecialSpawningData& block : generator.Blocks) note(block.ChipType);
  std::vector<EChipType> out;
  // Walking the flags by index sorts the result and drops repeats: chips RED, BLUE, RED add two
  // entries, not three.
  for (std::size_t i = 0; i < kColours; ++i)
    if (named[i]) out.push_back(static_cast<EChipType>(i));
  return out;
}

const BoardKind& ChipKind() {
  static const auto& kind = *new BoardKind{
      .name = "chip",
      .levelLists = {LevelListOf<&ChipLevelData::Chips>("Chips", 14),
                     ColoursListOf<&ChipLevelData::ChipFillColors>("ChipFillColors", 26),
                     LevelListOf<&ChipLevelData::RandomChips>("RandomChips", 27)},
      .blocks = {{.type = EBlockType::CHIP,
                  .token = [](const IBlockModelBehaviour& base) { return ChipToken(base.Chip()); }}},
      .recordDrawings =
          {{0,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              // A random colour is not drawn until the board is built, so the record can only show
              // a question mark. Of two chips on one cell, the later one is shown.
              for (const auto& chip : level.Of<ChipLevelData>().Chips)
                base[chip.Position] = chip.IsRandomColor ? "?" : ChipToken(chip.Color);
            }},
           {1,
            [](const LevelData& level, std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>&) {
              for (const auto& chip : level.Of<ChipLevelData>().RandomChips) base[chip.Position] = "?";
            }}},
      .repair =
          [](LevelData& level) {
            // Fills in only an absent list. An empty list is a level's own choice of no random
            // colours and has to survive the repair.
            auto& colours = level.Of<ChipLevelData>().ChipFillColors;
            if (!colours) colours = DefaultChipFillColors();
          },
  };
  return kind;
}

}  // namespace board
