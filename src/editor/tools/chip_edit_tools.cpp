/*
 * Edits three lists of single-cell blocks by one pattern: chips, specials and rainbows. A left
 * touch asks the helper whether the cell can take a block and appends a record; a right touch
 * stops if the helper reports an augmentation, and otherwise erases at most one record. Touches
 * with other buttons do nothing.
 */
#include "editor/tools/chip_edit_tools.h"

#include <algorithm>

#include "board/model/chip/chip_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/tools/block_edit_helper.h"

namespace editor {

namespace {

using board::EBombType;
using board::EChipType;

// A placement needs a free playable cell.
bool MayPlace(const IBlockEditHelper& helper, const board::LevelData& level, board::Vector2Int cell) {
  // Augmentations are not asked about here; they matter only when a block is taken away.
  return helper.CheckAnyFrameAt(level, cell) && !helper.CheckAnySolidBlockAt(level, cell);
}

// The first record at the cell, taken away only when it is the tool's own.
template <typename T, typename Own>
void RemoveFirstAtIfOwn(std::vector<T>& list, board::Vector2Int cell, Own own) {
  // Ownership is tested after the search, not within it: if a red chip precedes a blue one on the
  // same cell, the blue tool finds the red one and removes nothing.
  const auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.Position == cell; });
  if (it != list.end() && own(*it)) list.erase(it);
}

}  // namespace

AbstractChipEditTool::AbstractChipEditTool(IBlockEditHelper& helper, EChipType targetType)
    : _helper(helper), _targetType(targetType) {}

void AbstractChipEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  auto& chips = level.Of<board::ChipLevelData>().Chips;
  if (mouse.Button == EMouseButtonType::LEFT) {
    // False gives the chip a fixed colour, which the right button needs to recognise it as this
    // tool's own.
    if (MayPlace(_helper, level, mouse.Index)) chips.push_back({mouse.Index, _targetType, false});
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    if (_helper.CheckAnyBlockAugmentationAt(level, mouse.Index)) return;
    // Colour alone is not enough, since a random chip has a Color value too and could match the
    // target by chance.
    RemoveFirstAtIfOwn(chips, mouse.Index,
                       [&](const board::ChipData& chip) { return chip.Color == _targetType && !chip.IsRandomColor; });
  }
}

AbstractBombEditTool::AbstractBombEditTool(IBlockEditHelper& helper, EBombType targetType)
    : _helper(helper), _targetType(targetType) {}

void AbstractBombEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  auto& bombs = level.Of<board::SpecialsLevelData>().Bombs;
  if (mouse.Button == EMouseButtonType::LEFT) {
    // The type comes first in this record and the cell second, the reverse of a chip's.
    if (MayPlace(_helper, level, mouse.Index)) bombs.push_back({_targetType, mouse.Index});
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    if (_helper.CheckAnyBlockAugmentationAt(level, mouse.Index)) return;
    // All the specials share this list, so without the type test a rocket tool could take away a
    // dynamite.
    RemoveFirstAtIfOwn(bombs, mouse.Index,
                       [&](const board::BombPositionData& bomb) { return bomb.Type == _targetType; });
  }
}

RainbowEditTool::RainbowEditTool(IBlockEditHelper& helper) : _helper(helper) {}

void RainbowEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  auto& rainbows = level.Of<board::SpecialsLevelData>().Rainbows;
  if (mouse.Button == EMouseButtonType::LEFT) {
    if (MayPlace(_helper, level, mouse.Index)) rainbows.push_back(mouse.Index);
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    if (_helper.CheckAnyBlockAugmentationAt(level, mouse.Index)) return;
    // Rainbows are stored as bare cells with no type or colour, so a match on the cell is already
    // the tool's own.
    const auto it = std::find(rainbows.begin(), rainbows.end(), mouse.Index);
    if (it != rainbows.end()) rainbows.erase(it);
  }
}

}  // namespace editor
