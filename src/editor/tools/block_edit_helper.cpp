/*
 * Answers what lies on a cell by running one table of rules over the level's lists. Each rule
 * pairs a list with its roles and with functions that search it or delete from it, and a check
 * asks the rules of one role until one finds the cell. Deleting walks the same table, so a new
 * kind of object takes part in the checks and in removal through its table entry. The frame is the
 * exception and is read directly. The helper keeps no state of its own; the level is passed to
 * every call.
 */
#include "editor/tools/block_edit_helper.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/level_file_codec.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/model/level_cells.h"

namespace editor {

namespace {

using board::LevelData;
using board::Vector2Int;

// Whether a list's entry lies on the cell: a cell, a record's Position, any of a multi-cell
// object's cells, a roulette's head or tape, and only a hole's own cell (its first segment),
// never the path it collects along.
template <typename Entry>
bool Holds(const Entry& entry, Vector2Int cell) {
  // The branch is picked at compile time from the members the entry type has, and the first match
  // wins. The tests for lists of cells therefore come before the plain Position case, which would
  // otherwise see only one cell of a larger object.
  if constexpr (std::is_same_v<Entry, Vector2Int>)
    return entry == cell;
  else if constexpr (requires { entry.Parts; })
    return ContainsCell(entry.Parts, cell);
  else if constexpr (requires { entry.Ribbons; })
    return std::any_of(entry.Ribbons.begin(), entry.Ribbons.end(),
                       [&](const board::RibbonData& ribbon) { return ribbon.Position == cell; });
  else if constexpr (requires { entry.Segments; })
    return !entry.Segments.empty() && entry.Segments.front() == cell;
  else if constexpr (requires { entry.Positions; })
    return entry.Position == cell || ContainsCell(entry.Positions, cell);
  else
    return entry.Position == cell;
}

// One list of the level as the rules see it.
struct CellRule {
  // The entry takes the cell's single block place.
  bool solid = false;
  // Set in the table only together with solid, so the solid check finds these objects too.
  bool multiBlock = false;
  // A layer on a block; it does not count as solid, so it alone never makes the solid check true.
  bool augmentation = false;
  // The entry at the cell stops the fall of what lies above; null: never.
  bool (*stopsFall)(const LevelData& level, Vector2Int cell) = nullptr;
  // Must be set on a rule with any of the three flags above, as the checks call it without a null
  // test.
  bool (*holds)(const LevelData& level, Vector2Int cell) = nullptr;
  // Deletes the first entry at the cell; null: the list keeps what lies there.
  void (*remove)(LevelData& level, Vector2Int cell) = nullptr;
};

// Separate bits, so that one argument carries several roles: kSolid | kStopsFall | kRemoved is 25.
enum Role : unsigned { kSolid = 1, kMultiBlock = 2, kAugmentation = 4, kStopsFall = 8, kRemoved = 16 };

// The list is a template argument, so each instance is a plain function whose address fits in a
// CellRule.
template <auto Member>
bool ListHolds(const LevelData& level, Vector2Int cell) {
  const auto& list = board::level_file::Field<Member>(level);
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return Holds(entry, cell); });
}

// Stops after one entry; if the same list holds two entries on the cell, the second stays until
// another call.
template <auto Member>
void RemoveFirst(LevelData& level, Vector2Int cell) {
  EraseFirstWhere(board::level_file::Field<Member>(level), [&](const auto& entry) { return Holds(entry, cell); });
}

// Roles left out keep their defaults. Without kStopsFall or kRemoved the pointer stays null, which
// callers read as "does not stop the fall" or "is not deleted".
template <auto Member>
CellRule Rule(unsigned roles) {
  CellRule rule;
  rule.solid = roles & kSolid;
  rule.multiBlock = roles & kMultiBlock;
  rule.augmentation = roles & kAugmentation;
  rule.holds = &ListHolds<Member>;
  if (roles & kStopsFall) rule.stopsFall = &ListHolds<Member>;
  if (roles & kRemoved) rule.remove = &RemoveFirst<Member>;
  return rule;
}

// Of the coffee level's blocks only the machine stays put; old donuts and marshmallows fall.
bool CoffeeMachineAt(const LevelData& level, Vector2Int cell) {
  // Needs a function of its own because the answer depends on the block's type, while ListHolds
  // compares cells only.
  const auto& blocks = level.Of<board::CoffeeLevelData>().WaterBlocks;
  return std::any_of(blocks.begin(), blocks.end(), [&](const board::WaterBlockData& block) {
    return block.Position == cell && block.Type == board::EBlockType::COFFEEMACHINE;
  });
}

// Every list the rules know. Plaids, floor layers, paths, spawners and spawn points are not
// here: no rule looks at them.
const std::vector<CellRule>& CellRules() {
  // Built once, on the first call, and deliberately never destroyed, so the reference stays valid
  // until the program ends, even while other static objects are being torn down.
  static const auto& rules = *new std::vector<CellRule>([] {
    using namespace board;
    // Order does not change an answer, since a check is true if any rule matches. Curtains and
    // Holes lack kRemoved, which is what keeps them when a cell is cleared.
    std::vector<CellRule> all{
        Rule<&ChipLevelData::Chips>(kSolid | kRemoved),
        Rule<&ChipLevelData::RandomChips>(kSolid | kRemoved),
        Rule<&SpecialsLevelData::Bombs>(kSolid | kRemoved),
        Rule<&SpecialsLevelData::Rainbows>(kSolid | kRemoved),
        Rule<&BoxLevelData::Boxes>(kSolid | kStopsFall | kRemoved),
        Rule<&CupLevelData::Cups>(kSolid | kStopsFall | kRemoved),
        Rule<&IceCreamLevelData::RubbishCups>(kSolid | kStopsFall | kRemoved),
        Rule<&DonutLevelData::Bears>(kSolid | kRemoved),
        Rule<&HoneyLevelData::Turtles>(kSolid | kStopsFall | kRemoved),
        Rule<&JamLevelData::Foam>(kSolid | kStopsFall | kRemoved),
        Rule<&ItemInBoxLevelData::ItemInBox>(kSolid | kRemoved),
        Rule<&ChocolateDuckLevelData::Nut>(kSolid | kStopsFall | kRemoved),
        Rule<&CoffeeLevelData::WaterBlocks>(kSolid | kRemoved),
        Rule<&IceBombLevelData::IceBombs>(kSolid | kRemoved),
        Rule<&CocosLevelData::Cocoses>(kSolid | kStopsFall | kRemoved),
        Rule<&RouletteLevelData::Curtains>(kSolid | kStopsFall),
        Rule<&SalverLevelData::Salvers>(kSolid | kMultiBlock | kStopsFall | kRemoved),
        Rule<&RibbonLevelData::RibbonChains>(kSolid | kMultiBlock | kStopsFall | kRemoved),
        Rule<&MarkGeneratorLevelData::MarkGenerators>(kSolid | kMultiBlock | kStopsFall | kRemoved),
        Rule<&CollectorLevelData::Holes>(kSolid | kMultiBlock | kStopsFall),
        Rule<&IceLevelData::Ice>(kAugmentation | kRemoved),
        Rule<&ChainLevelData::Chain>(kAugmentation | kStopsFall | kRemoved),
        Rule<&BoxWithItemLevelData::BoxWithItem>(kAugmentation | kStopsFall | kRemoved),
        Rule<&MarkGeneratorLevelData::Marks>(kAugmentation | kRemoved),
    };
    // Adds only the fall answer for the coffee machine. Its solidity and removal come from the
    // WaterBlocks rule above, which leaves out kStopsFall so that the other blocks in that list
    // can fall.
    all.push_back(CellRule{.stopsFall = &CoffeeMachineAt, .holds = &CoffeeMachineAt});
    return all;
  }());
  return rules;
}

// Stops at the first rule that matches. The picks test the role before searching, so lists without
// that role are not scanned.
template <typename Pick>
bool AnyRule(const LevelData& level, Vector2Int cell, Pick pick) {
  const auto& rules = CellRules();
  return std::any_of(rules.begin(), rules.end(), [&](const CellRule& rule) { return pick(rule, level, cell); });
}

}  // namespace

bool BlockEditHelper::CheckAnyFrameAt(const LevelData& level, Vector2Int atIndex) const {
  return ContainsCell(level.Frame, atIndex);
}

bool BlockEditHelper::CheckAnySolidBlockAt(const LevelData& level, Vector2Int atIndex) const {
  return AnyRule(level, atIndex,
                 [](const CellRule& r, const LevelData& l, Vector2Int c) { return r.solid && r.holds(l, c); });
}

bool BlockEditHelper::CheckAnySolidMultiBlockAt(const LevelData& level, Vector2Int atIndex) const {
  return AnyRule(level, atIndex,
                 [](const CellRule& r, const LevelData& l, Vector2Int c) { return r.multiBlock && r.holds(l, c); });
}

bool BlockEditHelper::CheckAnyBlockAugmentationAt(const LevelData& level, Vector2Int atIndex) const {
  return AnyRule(level, atIndex,
                 [](const CellRule& r, const LevelData& l, Vector2Int c) { return r.augmentation && r.holds(l, c); });
}

// Looks at solid blocks and augmentations alike: a chip alone gives false, the same chip under a
// chain gives true.
bool BlockEditHelper::CheckNotGravityBlockAt(const LevelData& level, Vector2Int atIndex) const {
  return AnyRule(level, atIndex,
                 [](const CellRule& r, const LevelData& l, Vector2Int c) { return r.stopsFall && r.stopsFall(l, c); });
}

// Does not ask whether a solid block is present, so loose augmentations on the cell go as well. A
// chip with ice and a chain loses one record from each of three lists. An object over several
// cells disappears from all of them, whichever of its cells was given.
void BlockEditHelper::RemoveSolidBlocksAt(LevelData& level, Vector2Int atIndex) const {
  // The lists are apart, so deleting from one leaves what the others find as it was.
  for (const CellRule& rule : CellRules())
    if (rule.remove) rule.remove(level, atIndex);
}

}  // namespace editor
