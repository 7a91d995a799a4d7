/*
 * Holds the registry of board kinds and an index from block type to the kind's rules, along with
 * small helpers that print tokens. BoardKinds() fixes the order in which kinds are visited, and
 * FindBlockKind() builds its table from that list on its first call. Both hand out pointers to
 * shared, read-only descriptions that callers do not own.
 */
#include "board/model/board_kinds.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "board/model/block_model.h"

namespace board {

// Each defined in its kind's folder, in <kind>_kind.cpp.
const BoardKind& ChipKind();
const BoardKind& SpecialsKind();
const BoardKind& CollectorKind();
const BoardKind& JellyKind();
const BoardKind& IceKind();
const BoardKind& BoxWithItemKind();
const BoardKind& ChainKind();
const BoardKind& BoxKind();
const BoardKind& CupKind();
const BoardKind& IceCreamKind();
const BoardKind& SalverKind();
const BoardKind& RibbonKind();
const BoardKind& PlaidKind();
const BoardKind& TicketsKind();
const BoardKind& IceBombKind();
const BoardKind& DonutKind();
const BoardKind& JamKind();
const BoardKind& ItemInBoxKind();
const BoardKind& CarpetKind();
const BoardKind& HoneyKind();
const BoardKind& MarkGeneratorKind();
const BoardKind& CocosKind();
const BoardKind& ChocolateDuckKind();
const BoardKind& CoffeeKind();
const BoardKind& RouletteKind();
const BoardKind& PortalKind();

const std::vector<const BoardKind*>& BoardKinds() {
  // Built on the first call and deliberately never destroyed, so it remains usable while other
  // static objects are torn down at exit. The order is significant, as checks and repairs run in
  // it.
  static const auto& kinds = *new std::vector<const BoardKind*>{
      &ChipKind(),     &SpecialsKind(), &CollectorKind(),     &JellyKind(),    &IceKind(),           &BoxWithItemKind(),
      &ChainKind(),    &BoxKind(),      &CupKind(),           &IceCreamKind(), &SalverKind(),        &RibbonKind(),
      &PlaidKind(),    &TicketsKind(),  &IceBombKind(),       &DonutKind(),    &JamKind(),           &ItemInBoxKind(),
      &CarpetKind(),   &HoneyKind(),    &MarkGeneratorKind(), &CocosKind(),    &ChocolateDuckKind(), &CoffeeKind(),
      &RouletteKind(), &PortalKind(),
  };
  return kinds;
}

const BoardBlockKind* FindBlockKind(EBlockType type) {
  // Has one slot per number from 0 to kLastBlockType; types that no kind describes stay null. The
  // pointers refer into each kind's `blocks` vector, which therefore must not change afterwards.
  // If two kinds describe one type, the later in the registry wins.
  static const auto& byType = *new std::array<const BoardBlockKind*, kLastBlockType + 1>([] {
    std::array<const BoardBlockKind*, kLastBlockType + 1> table{};
    for (const BoardKind* kind : BoardKinds())
      for (const BoardBlockKind& block : kind->blocks) table[static_cast<std::size_t>(block.type)] = &block;
    return table;
  }());
  const auto index = static_cast<std::int32_t>(type);
  // The bounds test lets a number cast from outside the enumeration yield nullptr instead of
  // reading past the table.
  return index >= 0 && index <= kLastBlockType ? byType[static_cast<std::size_t>(index)] : nullptr;
}

std::string ChipToken(EChipType color) {
  switch (color) {
    case EChipType::BLUE: return "B";
    case EChipType::CYAN: return "C";
    case EChipType::GREEN: return "G";
    case EChipType::ORANGE: return "O";
    case EChipType::PURPLE: return "P";
    case EChipType::RED: return "R";
    case EChipType::YELLOW: return "Y";
    case EChipType::NONE: break;
  }
  return "?";
}

std::string HealthToken(const char* name, const IBlockModelBehaviour& layer) {
  return name + std::to_string(layer.ModuleHealth());
}

void DrawLayerTokens(const std::vector<HpBlockData>& list, const char* name,
                     const std::map<Vector2Int, std::string>& base, std::map<Vector2Int, std::string>& layers) {
  // Lives for one call, so only repeats within this list are dropped; layers from other lists
  // still add up. Entries of health 2 and then 1 on one cell under "Ice" draw "+Ice2", and a later
  // call with "Chain" and 1 makes it "+Ice2+Chain1".
  std::map<Vector2Int, bool> seen;
  for (const auto& entry : list) {
    if (!base.count(entry.Position) || seen[entry.Position]) continue;
    seen[entry.Position] = true;
    layers[entry.Position] += std::string("+") + name + std::to_string(entry.Hp);
  }
}

}  // namespace board
