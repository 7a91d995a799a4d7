/*
 * Turns mouse touches into edits of the level's lists of blocks with hit points. A handler looks
 * for a record of its own kind at the touched cell; a right press may erase it, while a left press
 * adds a record or raises the points of the one found. The layer tools share one handler, as do
 * the box, cup and rubbish cup tools, and their subclasses supply the list to edit. For layers
 * they also supply the rules on what refuses or covers them, and those rules together fix the
 * order in which layers can be stacked.
 */
#include "editor/tools/hp_block_edit_tools.h"

#include <limits>

#include "board/layers/jam/jam_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"

namespace editor {

namespace {

using board::LevelData;
using board::Vector2Int;

// A new block gets the remembered hit points; a first touch on an existing one cycles it
// and the cycled value is remembered. A drag over existing blocks leaves them.
template <typename T, typename Hp>
void PlaceOrCycle(std::vector<T>& list, T* existing, T fresh, const MouseTouchData& mouse, std::int32_t maxLive,
                  std::int32_t& lastHP, Hp hp) {
  // `existing` must be null or point into `list`. The list grows only in the null case, so the
  // push cannot leave that pointer dangling while it is still in use.
  if (!existing) {
    hp(fresh) = lastHP;
    list.push_back(fresh);
  } else if (mouse.FirstTouch) {
    // With a maximum of 3, a block at 2 goes to 3 and one at 3 goes back to 1; the next new block
    // then starts at that same number.
    hp(*existing) = NextHp(hp(*existing), maxLive);
    lastHP = hp(*existing);
  }
}

bool InFoam(LevelData& level, Vector2Int cell) { return ContainsCell(level.Of<board::JamLevelData>().Foam, cell); }
bool InItemInBox(LevelData& level, Vector2Int cell) {
  return ContainsCell(level.Of<board::ItemInBoxLevelData>().ItemInBox, cell);
}
bool BoxWithItemAt(LevelData& level, Vector2Int cell) {
  return AnyAt(level.Of<board::BoxWithItemLevelData>().BoxWithItem, cell);
}
bool ChainAt(LevelData& level, Vector2Int cell) { return AnyAt(level.Of<board::ChainLevelData>().Chain, cell); }
bool DuckAt(LevelData& level, Vector2Int cell) { return AnyAt(level.Of<board::ChocolateDuckLevelData>().Nut, cell); }
bool BoxAt(LevelData& level, Vector2Int cell) { return AnyAt(level.Of<board::BoxLevelData>().Boxes, cell); }
bool IceBombAt(LevelData& level, Vector2Int cell) { return AnyAt(level.Of<board::IceBombLevelData>().IceBombs, cell); }

// The return type is spelled out because a lambda would otherwise return a copy, and PlaceOrCycle
// has to write through the result.
auto HpOf = [](board::HpBlockData& r) -> std::int32_t& { return r.Hp; };

}  // namespace

void OverlayEditTool::HandleTouch(LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  auto& list = List(level);
  board::HpBlockData* own = FirstAt(list, cell);
  if (mouse.Button == EMouseButtonType::RIGHT) {
    // Erasing does not ask for a playable cell, so a layer can still be taken off a cell that has
    // stopped being one.
    if (own && !Covered(level, cell)) EraseRecord(list, own);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  if (!_helper.CheckAnyFrameAt(level, cell)) return;
  // This runs for an existing layer as well: ice under a chain is refused here, so its hit points
  // cannot be cycled until the chain is gone.
  if (Refuses(level, cell) || _helper.CheckAnySolidMultiBlockAt(level, cell)) return;
  // The chip goes in only after every refusal has been passed, so a refused touch adds nothing. It
  // goes to another list than the layer's, which keeps `own` valid for the call below.
  if (!_helper.CheckAnySolidBlockAt(level, cell))
    level.Of<board::ChipLevelData>().RandomChips.push_back({cell, board::EChipType::NONE, 0});
  PlaceOrCycle(list, own, board::HpBlockData{cell, 0}, mouse, _maxLive, _lastHP, HpOf);
}

std::vector<board::HpBlockData>& IceEditTool::List(LevelData& level) const {
  return level.Of<board::IceLevelData>().Ice;
}
bool IceEditTool::Refuses(LevelData& level, Vector2Int cell) const {
  // Chain and box with item are refused because they lie above ice: the ice has to be there first.
  // The chain tool does not refuse ice in return, so a chain can be laid over it.
  return InFoam(level, cell) || BoxWithItemAt(level, cell) || IceBombAt(level, cell) || ChainAt(level, cell) ||
         DuckAt(level, cell) || BoxAt(level, cell) || InItemInBox(level, cell);
}
bool IceEditTool::Covered(LevelData& level, Vector2Int cell) const {
  return BoxWithItemAt(level, cell) || ChainAt(level, cell);
}

std::vector<board::HpBlockData>& ChainEditTool::List(LevelData& level) const {
  return level.Of<board::ChainLevelData>().Chain;
}
bool ChainEditTool::Refuses(LevelData& level, Vector2Int cell) const {
  // Ice and ice bombs are missing from this list, so neither stops a chain. A box with item does,
  // as it lies above the chain.
  return DuckAt(level, cell) || BoxAt(level, cell) || BoxWithItemAt(level, cell) || InFoam(level, cell) ||
         InItemInBox(level, cell);
}
bool ChainEditTool::Covered(LevelData& level, Vector2Int cell) const { return BoxWithItemAt(level, cell); }

std::vector<board::HpBlockData>& BoxWithItemEditTool::List(LevelData& level) const {
  return level.Of<board::BoxWithItemLevelData>().BoxWithItem;
}
bool BoxWithItemEditTool::Refuses(LevelData& level, Vector2Int cell) const {
  // Neither ice nor chain is refused here, which makes this the topmost of the three layers.
  return DuckAt(level, cell) || BoxAt(level, cell) || InFoam(level, cell);
}

void BoxFamilyEditTool::HandleTouch(LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  auto& list = List(level);
  board::BoxData* own = FirstAt(list, cell);
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (own && !_helper.CheckAnyBlockAugmentationAt(level, cell)) EraseRecord(list, own);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT || !_helper.CheckAnyFrameAt(level, cell)) return;
  // Only a new block needs a free cell; for the tool's own block the test is skipped, so that a
  // touch on it reaches the cycling.
  if (!own && _helper.CheckAnySolidBlockAt(level, cell)) return;
  // BoxData takes its hit points before the cell, the reverse of HpBlockData, and calls them
  // Health, hence the separate accessor. The 0 is overwritten with the remembered points.
  PlaceOrCycle(list, own, board::BoxData{0, cell}, mouse, _maxLive, _lastHP,
               [](board::BoxData& r) -> std::int32_t& { return r.Health; });
}

std::vector<board::BoxData>& BoxEditTool::List(LevelData& level) const { return level.Of<board::BoxLevelData>().Boxes; }
std::vector<board::BoxData>& CupEditTool::List(LevelData& level) const { return level.Of<board::CupLevelData>().Cups; }
std::vector<board::BoxData>& RubbishCupEditTool::List(LevelData& level) const {
  return level.Of<board::IceCreamLevelData>().RubbishCups;
}

void ChocolateDuckEditTool::HandleTouch(LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  if (!_helper.CheckAnyFrameAt(level, cell)) return;
  auto& ducks = level.Of<board::ChocolateDuckLevelData>().Nut;
  board::HpBlockData* duck = nullptr;
  // `duck` stays null on a free cell, which makes a left press place a new one and a right press
  // do nothing.
  if (_helper.CheckAnySolidBlockAt(level, cell)) {
    duck = FirstAt(ducks, cell);
    if (!duck) return;  // another block holds the cell
  }
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (duck) EraseRecord(ducks, duck);
  } else if (mouse.Button == EMouseButtonType::LEFT) {
    PlaceOrCycle(ducks, duck, board::HpBlockData{cell, 0}, mouse, MaxLive, _lastHP, HpOf);
  }
}

void CocosEditTool::HandleTouch(LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  auto& coconuts = level.Of<board::CocosLevelData>().Cocoses;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (auto* coconut = FirstAt(coconuts, cell)) EraseRecord(coconuts, coconut);
  } else if (mouse.Button == EMouseButtonType::LEFT) {
    // The stored value is 2147483647. Adding one to it would overflow, so coconuts must stay out
    // of NextHp; this handler has no cycling branch.
    if (_helper.CheckAnyFrameAt(level, cell) && !_helper.CheckAnySolidBlockAt(level, cell))
      coconuts.push_back({cell, std::numeric_limits<std::int32_t>::max()});
  }
}

void WaterEditTool::HandleTouch(LevelData& level, const MouseTouchData& mouse) {
  const Vector2Int cell = mouse.Index;
  auto& blocks = level.Of<board::CoffeeLevelData>().WaterBlocks;
  // The search goes by cell alone, so the block found may be of another type than the tool's.
  board::WaterBlockData* block = FirstAt(blocks, cell);
  if (mouse.Button == EMouseButtonType::RIGHT) {
    // Any of the coffee level's blocks, whichever tool placed it.
    if (block && !_helper.CheckAnyBlockAugmentationAt(level, cell)) EraseRecord(blocks, block);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT || !_helper.CheckAnyFrameAt(level, cell)) return;
  if (!block) {
    // A block of another type falls through both branches and stays as it is. With a maximum of 1,
    // cycling gives 1 again, since 1 + 1 is past the maximum.
    if (!_helper.CheckAnySolidBlockAt(level, cell)) blocks.push_back({_blockType, cell, 1});
  } else if (block->Type == _blockType) {
    block->Hp = NextHp(block->Hp, _maxLive);
  }
}

}  // namespace editor
