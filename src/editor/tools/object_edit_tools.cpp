/*
 * Edits tickets, three kinds of one-cell block and booster spawn points. The ticket tool works
 * only while its size panel exists, from switch on to switch off, and reads the typed size at each
 * placing press. The one-cell tools share a single touch routine and differ only in the list they
 * hand it. Spawn points are records with a flag, toggled by presses.
 */
#include "editor/tools/object_edit_tools.h"

#include <algorithm>

#include "board/layers/honey/honey_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/model/number_text.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/cell_removers.h"
#include "editor/tools/edit_tool_panels.h"

namespace editor {

void TicketEditTool::HandleSwitch(board::LevelData&, bool isActive) {
  if (isActive) {
    _sizePanel = &_panels.CreateSizeEditPanel();
    // 2 by 1 is the smallest size CheckSizeValid accepts, so the tool can place a ticket without
    // any typing.
    _sizePanel->SetWidthText("2");
    _sizePanel->SetHeightText("1");
  } else if (_sizePanel) {
    _sizePanel->Dispose();
    _sizePanel = nullptr;
  }
}

std::optional<TicketSize> TicketEditTool::TryParseSize(const std::string& width, const std::string& height) {
  const auto w = ParseInt32(width);
  const auto h = ParseInt32(height);
  if (!w || !h) return std::nullopt;
  return TicketSize{*w, *h};
}

bool TicketEditTool::CheckSizeValid(TicketSize size) {
  // Also keeps zero out of the division below.
  if (size.width < 1 || size.height < 1) return false;
  const auto [small, large] = std::minmax(size.width, size.height);
  // The remainder test is needed because integer division rounds down: 5 by 2 gives 5 / 2 = 2 but
  // leaves 1, so it is refused, while 3 by 6 passes.
  return large % small == 0 && large / small == 2;
}

bool TicketEditTool::CheckCanPlaceTicket(const board::LevelData& level, board::Vector2Int cell) {
  const auto& tickets = level.Of<board::TicketsLevelData>().Tickets;
  const auto& generators = level.Of<board::MarkGeneratorLevelData>().MarkGenerators;
  // Solid blocks and jelly are not tested, so a ticket can share a cell with them. Conveyors,
  // other tickets and mark generators rule a cell out.
  return ContainsCell(level.Frame, cell) &&
         std::none_of(level.Conveyors.begin(), level.Conveyors.end(),
                      [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); }) &&
         std::none_of(tickets.begin(), tickets.end(),
                      [&](const board::TicketData& t) { return ContainsCell(t.Parts, cell); }) &&
         std::none_of(generators.begin(), generators.end(),
                      [&](const board::MarkGeneratorData& g) { return ContainsCell(g.Parts, cell); });
}

void TicketEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch || !_sizePanel || mouse.Button != EMouseButtonType::LEFT) return;
  const board::Vector2Int corner = mouse.Index;
  // Comes before the size is read, so a ticket can be removed whatever the panel says, and the
  // same press does not place a new one.
  if (cell_removers::Ticket(level, corner)) return;
  const auto size = TryParseSize(_sizePanel->WidthText(), _sizePanel->HeightText());
  // A size that does not read or does not fit a ticket places nothing.
  if (!size || !CheckSizeValid(*size)) return;
  board::TicketData ticket;
  for (std::int32_t i = 0; i < size->width; ++i)
    for (std::int32_t j = 0; j < size->height; ++j) {
      const board::Vector2Int cell{corner.x + i, corner.y - j};
      // Sizes have no upper limit of their own; an oversized ticket fails at its first cell off
      // the board. Parts gathered so far are dropped with the local record.
      if (!CheckCanPlaceTicket(level, cell)) return;
      ticket.Parts.push_back(cell);
    }
  level.Of<board::TicketsLevelData>().Tickets.push_back(std::move(ticket));
}

void SingleCellBlockEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (mouse.Button == EMouseButtonType::LEFT) {
    // There is no duplicate test on the list itself, so a drag that returns to a cell relies on
    // the helper counting the block just laid as solid.
    if (_helper.CheckAnyFrameAt(level, cell) && !_helper.CheckAnySolidBlockAt(level, cell)) List(level).push_back(cell);
  } else if (mouse.Button == EMouseButtonType::RIGHT) {
    // Erases only from this tool's own list, so a right drag leaves the other kinds of block in
    // place.
    if (!_helper.CheckAnyBlockAugmentationAt(level, cell)) EraseFirstCell(List(level), cell);
  }
}

std::vector<board::Vector2Int>& DonutEditTool::List(board::LevelData& level) const {
  // MarkEditTool reads this list, and the two below, to refuse marks on these blocks.
  return level.Of<board::DonutLevelData>().Bears;
}
std::vector<board::Vector2Int>& ItemInBoxEditTool::List(board::LevelData& level) const {
  return level.Of<board::ItemInBoxLevelData>().ItemInBox;
}
std::vector<board::Vector2Int>& PancakesEditTool::List(board::LevelData& level) const {
  // Pancakes share the honey data but not its list: the honey layer itself is TurtleDough.
  return level.Of<board::HoneyLevelData>().Turtles;
}

void BoosterSpawnerEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch || !ContainsCell(level.Frame, mouse.Index)) return;
  // Points into the vector, so it must not be used after the erase or push below.
  board::BoosterSpawnerData* point = FirstAt(level.BoostersSpawning, mouse.Index);
  if (mouse.Button == EMouseButtonType::LEFT) {
    if (point)
      EraseRecord(level.BoostersSpawning, point);
    else
      level.BoostersSpawning.push_back({mouse.Index, true});
  } else if (mouse.Button == EMouseButtonType::RIGHT && point) {
    // A new point starts with the flag true, so the first right press makes it false and the
    // second restores it.
    point->BlockSpawnBooster = !point->BlockSpawnBooster;
  }
}

}  // namespace editor
