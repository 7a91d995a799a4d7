/*
 * Edits objects that span several cells: salvers, ribbon chains and curtains. Each tool first
 * finds the record under the touched cell, then lets the button and the press flag decide between
 * adding, changing and removing it. Salvers are finished in one press, while a curtain is built
 * over a whole drag, so its tool remembers the level and head between touches. Ribbons start as
 * chains of one and are joined later by a separate press.
 */
#include "editor/tools/multi_cell_edit_tools.h"

#include <algorithm>
#include <cstdlib>

#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/model/level_cells.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/hp_block_edit_tools.h"

namespace editor {

namespace {

bool OnConveyor(const board::LevelData& level, board::Vector2Int cell) {
  return std::any_of(level.Conveyors.begin(), level.Conveyors.end(),
                     [&](const board::ConveyorData& c) { return ContainsCell(c.Segments, cell); });
}

bool OnCurtain(const board::ListBlockData& curtain, board::Vector2Int cell) {
  // The head is stored apart from the tape, so both have to be tested.
  return curtain.Position == cell || ContainsCell(curtain.Positions, cell);
}

}  // namespace

bool SalverEditTool::CheckCanPlaceSalver(const board::LevelData& level, board::Vector2Int cell) const {
  return ContainsCell(level.Frame, cell) && !_helper.CheckAnySolidBlockAt(level, cell) && !OnConveyor(level, cell);
}

void SalverEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  if (!mouse.FirstTouch) return;
  const board::Vector2Int cell = mouse.Index;
  auto& salvers = level.Of<board::SalverLevelData>().Salvers;
  const auto salver = std::find_if(salvers.begin(), salvers.end(),
                                   [&](const board::SalverData& s) { return ContainsCell(s.Parts, cell); });
  if (mouse.Button == EMouseButtonType::LEFT) {
    if (salver != salvers.end()) {
      salvers.erase(salver);
      return;
    }
    // The pressed cell, the one below it and the two to their right: a press at (3,5) gives (3,5),
    // (3,4), (4,5) and (4,4). All four must be free before anything is stored.
    const std::vector<board::Vector2Int> parts{
        cell, {cell.x, cell.y - 1}, {cell.x + 1, cell.y}, {cell.x + 1, cell.y - 1}};
    if (std::all_of(parts.begin(), parts.end(), [&](board::Vector2Int c) { return CheckCanPlaceSalver(level, c); }))
      salvers.push_back({9, parts});
  } else if (mouse.Button == EMouseButtonType::RIGHT && salver != salvers.end()) {
    // 8 becomes 9, while 9 gives 10 % 10 = 0, which max lifts to 1. A new salver therefore drops
    // from 9 to 1 on its first right press.
    salver->Health = std::max((salver->Health + 1) % 10, 1);
  }
}

void RibbonChainEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  auto& chains = level.Of<board::RibbonLevelData>().RibbonChains;
  // Both point into the vectors and become stale once chains grows or shrinks, so each branch that
  // changes the list returns without using them again.
  board::RibbonChainData* chain = nullptr;
  board::RibbonData* ribbon = nullptr;
  for (auto& c : chains) {
    const auto it = std::find_if(c.Ribbons.begin(), c.Ribbons.end(),
                                 [&](const board::RibbonData& r) { return r.Position == cell; });
    if (it != c.Ribbons.end()) {
      chain = &c;
      ribbon = &*it;
      break;
    }
  }
  switch (mouse.Button) {
    case EMouseButtonType::MIDDLE:
      // No press test here: a middle drag removes each chain it enters.
      if (chain) EraseRecord(chains, chain);
      return;
    case EMouseButtonType::RIGHT: {
      if (!mouse.FirstTouch) return;
      const auto singles =
          std::count_if(chains.begin(), chains.end(), [](const auto& c) { return c.Ribbons.size() == 1; });
      // The touched cell plays no part in linking. With fewer than two single ribbons there is
      // nothing to join.
      if (singles < 2) return;
      board::RibbonChainData linked;
      // Copied out before the singles are erased. Chains A, BC and D become BC and AD: longer
      // chains stay as they are, and the new one goes last.
      for (const auto& c : chains)
        if (c.Ribbons.size() == 1) linked.Ribbons.push_back(c.Ribbons.front());
      std::erase_if(chains, [](const board::RibbonChainData& c) { return c.Ribbons.size() == 1; });
      chains.push_back(std::move(linked));
      return;
    }
    case EMouseButtonType::LEFT:
      if (!ContainsCell(level.Frame, cell) || OnConveyor(level, cell)) return;
      if (!ribbon) {
        if (!_helper.CheckAnySolidBlockAt(level, cell)) chains.push_back({{{cell, _lastHP}}});
      } else if (mouse.FirstTouch) {
        // Only a press gets here, so dragging over laid ribbons leaves their health alone. The new
        // value is also used for the ribbons laid next.
        ribbon->Health = NextHp(ribbon->Health, MaxLive);
        _lastHP = ribbon->Health;
      }
      return;
  }
}

void CurtainEditTool::HandleTouch(board::LevelData& level, const MouseTouchData& mouse) {
  const board::Vector2Int cell = mouse.Index;
  if (!ContainsCell(level.Frame, cell)) return;
  auto& curtains = level.Of<board::RouletteLevelData>().Curtains;
  const auto touched =
      std::find_if(curtains.begin(), curtains.end(), [&](const board::ListBlockData& c) { return OnCurtain(c, cell); });
  // A drag changes nothing while it is over a curtain, its own tape included.
  if (touched != curtains.end() && !mouse.FirstTouch) return;
  if (mouse.Button == EMouseButtonType::RIGHT) {
    if (touched != curtains.end()) curtains.erase(touched);
    return;
  }
  if (mouse.Button != EMouseButtonType::LEFT) return;
  if (mouse.FirstTouch) {
    if (touched != curtains.end()) return;
    curtains.push_back({{0, 0}, cell, {}});
    // Kept as a level and a cell rather than a pointer to the record, which could dangle once the
    // vector grows or erases. The head is looked up again on each drag touch.
    _rouletteLevel = &level;
    _rouletteHead = cell;
    return;
  }
  // A drag aims the curtain made last, while it is still in this level.
  if (_rouletteLevel != &level || !_rouletteHead) return;
  const auto roulette = std::find_if(curtains.begin(), curtains.end(),
                                     [&](const board::ListBlockData& c) { return c.Position == *_rouletteHead; });
  if (roulette == curtains.end()) return;
  const board::Vector2Int head = roulette->Position;
  const std::int32_t dx = cell.x - head.x;
  const std::int32_t dy = cell.y - head.y;
  const auto sign = [](std::int32_t v) { return (v > 0) - (v < 0); };
  // The longer distance picks the axis and a tie goes to the column. From head (2,2), a pointer at
  // (5,3) gives direction (1,0) and target (5,2); one at (4,4) gives (0,1) and (2,4).
  const bool alongRow = std::abs(dx) > std::abs(dy);
  const board::Vector2Int direction = alongRow ? board::Vector2Int{sign(dx), 0} : board::Vector2Int{0, sign(dy)};
  const board::Vector2Int target = alongRow ? board::Vector2Int{cell.x, head.y} : board::Vector2Int{head.x, cell.y};
  // The old tape must go before the walk below, or its own cells would count as a curtain in the
  // way and stop it at the first step.
  roulette->Positions.clear();
  roulette->Direct = direction;
  if (direction == board::Vector2Int{0, 0}) return;
  for (board::Vector2Int next = head; next != target;) {
    next = {next.x + direction.x, next.y + direction.y};
    // Cells stored before the obstacle stay, so the tape ends just short of it; a gap in the board
    // cuts it as well.
    if (!ContainsCell(level.Frame, next) ||
        std::any_of(curtains.begin(), curtains.end(),
                    [&](const board::ListBlockData& c) { return OnCurtain(c, next); }))
      return;
    roulette->Positions.push_back(next);
  }
}

}  // namespace editor
