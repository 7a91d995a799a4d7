/*
 * Counts level records to get goal amounts and keeps the marks that say which goals and plaids are
 * counted this way. Level goals are marked by type, plaids by one cell they cover. The two toggles
 * change just the marks; amounts move when UpdateAutomatedGoals next runs, so a caller wanting a
 * fresh number after a toggle has to run it too. ComputeGoalAmount does the counting for both
 * kinds.
 */
#include "editor/ui/goal_automation.h"

#include <algorithm>
#include <vector>

#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/model/level_cells.h"

namespace editor {

namespace {

using board::EGoalType;
using board::LevelData;
using board::Vector2Int;

// Sizes are unsigned and wider than the goal amounts, so the narrowing is done in this one place.
std::int32_t Count(std::size_t n) { return static_cast<std::int32_t>(n); }

// Jelly under a mark generator cannot be reached, so it is not asked for.
std::int32_t ReachableJelly(const LevelData& level) {
  const auto& jelly = level.Of<board::JellyLevelData>().Jelly;
  std::int32_t covered = 0;
  for (const auto& generator : level.Of<board::MarkGeneratorLevelData>().MarkGenerators)
    for (const auto& entry : jelly)
      if (ContainsCell(generator.Parts, entry.Position)) ++covered;
  return Count(jelly.size()) - covered;
}

// Creates the record on first use. Only the toggles call this; UpdateAutomatedGoals must not, or a
// plain edit would add a record to the level.
board::GoalAutomationData& Automation(LevelData& level) {
  if (!level.AutomatedGoals) level.AutomatedGoals.emplace();
  return *level.AutomatedGoals;
}

}  // namespace

std::int32_t GoalAutomationController::ComputeGoalAmount(const LevelData& level, EGoalType goal) {
  const auto value = static_cast<std::int32_t>(goal);
  // Relies on the chip goals from ChipBlue to ChipYellow being consecutive, and on a chip's Color
  // having the same number as its goal. A new colour has to keep both.
  if (value >= static_cast<std::int32_t>(EGoalType::ChipBlue) &&
      value <= static_cast<std::int32_t>(EGoalType::ChipYellow)) {
    const auto& chips = level.Of<board::ChipLevelData>().Chips;
    return Count(std::count_if(chips.begin(), chips.end(), [&](const board::ChipData& chip) {
      return static_cast<std::int32_t>(chip.Color) == value;
    }));
  }
  // Chip goals have returned by now. Some records carry another name than their goal: Jam counts
  // Foam, ChocolateDuck counts Nut, Pancakes counts Turtles and Roulette counts Curtains.
  switch (goal) {
    case EGoalType::Box: return Count(level.Of<board::BoxLevelData>().Boxes.size());
    case EGoalType::Jelly: return ReachableJelly(level);
    case EGoalType::Bear: return Count(level.Of<board::DonutLevelData>().Bears.size());
    case EGoalType::Ice: return Count(level.Of<board::IceLevelData>().Ice.size());
    case EGoalType::Cup: return Count(level.Of<board::CupLevelData>().Cups.size());
    case EGoalType::Chain: return Count(level.Of<board::ChainLevelData>().Chain.size());
    case EGoalType::ItemInBox: return Count(level.Of<board::ItemInBoxLevelData>().ItemInBox.size());
    case EGoalType::Jam: return Count(level.Of<board::JamLevelData>().Foam.size());
    case EGoalType::SalverCoin: {
      std::int32_t coins = 0;
      // Adds up health instead of counting records: salvers with 2, 3 and 1 give 6, not 3.
      for (const auto& salver : level.Of<board::SalverLevelData>().Salvers) coins += salver.Health;
      return coins;
    }
    case EGoalType::Ticket: return Count(level.Of<board::TicketsLevelData>().Tickets.size());
    case EGoalType::Hole: return Count(level.Of<board::CollectorLevelData>().Holes.size());
    case EGoalType::ChocolateDuck: return Count(level.Of<board::ChocolateDuckLevelData>().Nut.size());
    case EGoalType::Pancakes: return Count(level.Of<board::HoneyLevelData>().Turtles.size());
    case EGoalType::RubbishCup: return Count(level.Of<board::IceCreamLevelData>().RubbishCups.size());
    case EGoalType::Roulette: return Count(level.Of<board::RouletteLevelData>().Curtains.size());
    default: return 0;
  }
}

void GoalAutomationController::UpdateAutomatedGoals(LevelData& level) {
  // Nothing is automated: the level keeps no automation record it did not have, so an
  // edit writes only what it changed.
  if (!level.AutomatedGoals) return;
  auto& automation = *level.AutomatedGoals;
  // Goals whose type is not marked keep the amount set by hand. If two goals share a marked type,
  // both get the same count.
  for (auto& goal : level.Goals)
    if (std::find(automation.Level.begin(), automation.Level.end(), goal.Type) != automation.Level.end())
      goal.Amount = ComputeGoalAmount(level, goal.Type);
  auto& plaids = level.Of<board::PlaidLevelData>().Plaids;
  // Runs backwards because entries are erased on the way: removing index 1 of 3 shifts only index
  // 2, which is already done. The index is signed so that an empty list starts at -1 and skips the
  // loop.
  for (auto i = static_cast<std::int32_t>(automation.Plaids.size()) - 1; i >= 0; --i) {
    const Vector2Int mark = automation.Plaids[i];
    // A mark is a cell, not a plaid's identity, so it belongs to whichever plaid covers that cell
    // now. A plaid moved off its marked cell loses its automation.
    const auto plaid = std::find_if(plaids.begin(), plaids.end(),
                                    [&](const board::PlaidData& p) { return ContainsCell(p.Parts, mark); });
    if (plaid != plaids.end())
      plaid->GoalAmount = ComputeGoalAmount(level, plaid->GoalType);
    else
      automation.Plaids.erase(automation.Plaids.begin() + i);
  }
}

void GoalAutomationController::ToggleLevelGoalAutomation(LevelData& level, EGoalType goal) {
  auto& automated = Automation(level).Level;
  // A type is added only when it is not found, so the list holds it at most once and a single
  // erase switches it off. The record stays even when its lists become empty.
  const auto it = std::find(automated.begin(), automated.end(), goal);
  if (it != automated.end())
    automated.erase(it);
  else
    automated.push_back(goal);
}

// Collects the marks that lie outside this plaid. If none fell away, the plaid was not marked and
// gets a mark on its first cell; otherwise the shorter list replaces the old one. With marks (1,1)
// and (4,4) and a plaid on (4,4) and (4,5), only (1,1) remains, so the plaid is switched off.
void GoalAutomationController::TogglePlaidGoalAutomation(LevelData& level, const board::PlaidData& plaid) {
  auto& marks = Automation(level).Plaids;
  std::vector<Vector2Int> others;
  for (const Vector2Int cell : marks)
    if (!ContainsCell(plaid.Parts, cell) && !ContainsCell(others, cell)) others.push_back(cell);
  if (others.size() == marks.size())
    marks.push_back(plaid.Parts.empty() ? Vector2Int{0, 0} : plaid.Parts.front());
  else
    marks = std::move(others);
}

}  // namespace editor
