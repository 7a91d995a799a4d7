/*
 * Places and removes mark generators and single marks, which are kept as two lists in the same
 * level data. The generator tool depends on its panel: switching on creates it, a left press reads
 * the size from its text, and switching off disposes of it, after which touches do nothing. A
 * generator is built cell by cell and stored only when each of its cells passes. The mark tool
 * needs no panel; it tests the cell against the lists of other objects and may add a chip to carry
 * the mark.
 */
#include "editor/tools/mark_edit_tools.h"

#include <algorithm>

#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/model/number_text.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

// Every switch on starts from the smallest generator.
void MarkGeneratorEditTool::CreateEditPanel() {
  _editPanel = &_panels.CreateMarkGeneratorEditPanel();
  _editPanel->SetWidthText(DefaultSize);
  _editPanel->SetHeightText(DefaultSize);
}

void MarkGeneratorEditTool::HandleSwitch(board::LevelData&, bool isActive) {
  if (isActive) {
    CreateEditPanel();
  } else if (_editPanel) {
    _editPanel->Dispose();
    // Cleared so that HandleTouch ignores touches and a second switch off does not dispose of the
    // panel again.
    _editPanel = nullptr;
  }
}

std::optional<MarkGeneratorSize> MarkGeneratorEditTool::TryParseSize(const std::string& width,
                                                                     const std::string& height) {
  const auto w = ParseInt32(width);
  const auto h = ParseInt32(height);
  // Both texts must read as numbers; the range is left to CheckSizeValid, so 7 by 0 still parses.
  if (!w || !h) return std::nullopt;
  return MarkGeneratorSize{*w, *h};
}

bool MarkGeneratorEditTool::CheckSizeValid(MarkGeneratorSize size) {
  // Accepts just 1 by 1 and 2 by 2, which also limits the placing loop to four cells.
  return size.width == size.height && size.width >= 1 && size.width <= 2;
}

bool MarkGeneratorEditTool::CheckCanPlaceMarkGenerator(const board::LevelData& level, board::Vector2Int cell) const {
  const auto& tickets = level.Of<board::TicketsLevelData>().Tickets;
  // Tested for each cell of the generator. The jelly and ticket tests have counterparts in
  // JellyEditTool and TicketEditTool, which refuse cells of a generator, so the order in which a
  // designer places things does not matter. Conveyors are not tested here but in HandleTouch.
  return ContainsCell(level.Frame, cell) && !AnyAt(level.Of<board::JellyLevelData>().Jelly, cell) &&
         std::none_of(tickets.begin(), tickets.end(),
                      [&](const board::TicketData& t) { return ContainsCell(t.Parts, cell); }) &&
         !_helper.CheckAnySolidBlockAt(level, cell);
}

void MarkGeneratorEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch || !_editPanel) return;
  const board::Vector2Int corner = mouse.Index;
  auto& generators = level.Of<board::MarkGeneratorLevelData>().MarkGenerators;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    // Any cell of the generator will do, not just its corner, and neither the typed size nor the
    // board limits matter.
    EraseFirstWhere(generators, [&](const board::MarkGeneratorData& g) { return ContainsCell(g.Parts, corner); });
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  const auto size = TryParseSize(_editPanel->WidthText(), _editPanel->HeightText());
  if (!size) return;
  // A wide generator's corner may not stand on a conveyor; a one-cell one may.
  if (size->width != 1 && std::any_of(level.Conveyors.begin(), level.Conveyors.end(),
                                      [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, corner); }))
    return;
  if (!CheckSizeValid(*size)) return;
  board::MarkGeneratorData generator{{}, DefaultGenerateCounter, DefaultAmount};
  for (std::int32_t i = 0; i < size->width; ++i)
    for (std::int32_t j = 0; j < size->height; ++j) {
      // Columns run towards larger x and rows towards smaller y: a 2 by 2 generator pressed at
      // (4,7) takes (4,7), (4,6), (5,7) and (5,6). One refused cell drops the local record, so no
      // partial generator reaches the level.
      const board::Vector2Int cell{corner.x + i, corner.y - j};
      if (!CheckCanPlaceMarkGenerator(level, cell)) return;
      generator.Parts.push_back(cell);
    }
  generators.push_back(std::move(generator));
}

void MarkEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  // These four are looked up first because they matter to both buttons: they keep a mark from
  // being laid and an existing one from being removed.
  const bool ice = AnyAt(level.Of<board::IceLevelData>().Ice, cell);
  const bool chain = AnyAt(level.Of<board::ChainLevelData>().Chain, cell);
  const bool boxWithItem = AnyAt(level.Of<board::BoxWithItemLevelData>().BoxWithItem, cell);
  const bool box = AnyAt(level.Of<board::BoxLevelData>().Boxes, cell);
  auto& marks = level.Of<board::MarkGeneratorLevelData>().Marks;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    // Only the mark goes; a chip that was added along with it stays.
    if (!ice && !chain && !boxWithItem && !box) EraseFirstCell(marks, cell);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT || !ContainsCell(level.Frame, cell)) return;
  // The test against marks itself keeps a cell from being listed twice when a drag comes back to
  // it.
  const bool refused =
      ice || chain || boxWithItem || box || AnyAt(level.Of<board::ChocolateDuckLevelData>().Nut, cell) ||
      AnyAt(level.Of<board::SpecialsLevelData>().Bombs, cell) ||
      AnyAt(level.Of<board::IceCreamLevelData>().RubbishCups, cell) ||
      AnyAt(level.Of<board::CupLevelData>().Cups, cell) || ContainsCell(marks, cell) ||
      ContainsCell(level.Of<board::ItemInBoxLevelData>().ItemInBox, cell) ||
      ContainsCell(level.Of<board::DonutLevelData>().Bears, cell) ||
      ContainsCell(level.Of<board::HoneyLevelData>().Turtles, cell) ||
      ContainsCell(level.Of<board::SpecialsLevelData>().Rainbows, cell) ||
      ContainsCell(level.Of<board::JamLevelData>().Foam, cell) || _helper.CheckAnySolidMultiBlockAt(level, cell);
  if (refused) return;
  // Runs only after the refusals, so a refused touch leaves no stray chip behind. A cell that
  // already holds a solid block keeps it and gets just the mark.
  if (!_helper.CheckAnySolidBlockAt(level, cell))
    level.Of<board::ChipLevelData>().RandomChips.push_back({cell, board::EChipType::NONE, 0});
  marks.push_back(cell);
}

}  // namespace editor
