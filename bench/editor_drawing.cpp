// The level editor's redraw after one touch: a chip's colour changes and the whole drawing
// repaints, as every touch of a painted row does, on a 9 by 9 and a 20 by 20 level that
// hold every kind the drawers show. CPU time, medians of repetitions; the destroyed views
// are freed as at the end of a frame.
#include <benchmark/benchmark.h>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "editor/drawing/drawers_visibility.h"
#include "editor/drawing/drawing_rig.h"

namespace {

using board::Vector2Int;

// Chips everywhere but a few boxes; ice and jelly over a quarter, carpet over half; a belt,
// a collector path, two portals, a salver, a plaid and ice bombs; generators on top and
// despawners at the bottom.
void FillLevel(board::LevelData& level, std::int32_t n) {
  level.Width = n;
  level.Height = n;
  auto& chips = level.Of<board::ChipLevelData>().Chips;
  for (const Vector2Int cell : level.IteratePositions()) {
    level.Frame.push_back(cell);
    if ((cell.x + cell.y) % 7 == 3)
      level.Of<board::BoxLevelData>().Boxes.push_back({2, cell});
    else
      chips.push_back({cell, static_cast<board::EChipType>((cell.x * 3 + cell.y) % 6), (cell.x + cell.y) % 5 == 0});
    if (cell.x % 2 == 0 && cell.y % 2 == 0) level.Of<board::IceLevelData>().Ice.push_back({cell, 1 + cell.x % 3});
    if (cell.x % 2 == 1 && cell.y % 2 == 1) level.Of<board::JellyLevelData>().Jelly.push_back({cell, 1 + cell.y % 2});
    if (cell.y < n / 2) level.Of<board::CarpetLevelData>().Carpet.push_back(cell);
    if (cell.y == n - 1) level.Spawners.push_back({cell, cell.x % 4, false});
    if (cell.y == 0) level.Despawners.push_back(cell);
  }
  level.Conveyors.push_back({{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}});
  level.Of<board::CollectorLevelData>().Holes.push_back({{{n - 1, 2}, {n - 1, 3}, {n - 1, 4}, {n - 2, 4}}});
  level.Of<board::PortalLevelData>().Portals = {{{0, 5}, {n - 1, 6}}, {{1, 5}, {n - 2, 6}}};
  level.Of<board::SalverLevelData>().Salvers.push_back({3, {{4, 5}, {5, 5}}});
  level.Of<board::PlaidLevelData>().Plaids.push_back({{{2, 6}, {3, 6}, {2, 7}, {3, 7}}, board::EGoalType::None, 4});
  auto& bombs = level.Of<board::IceBombLevelData>().IceBombs;
  bombs.push_back({{4, 7}, board::EChipType::RED, 5, 1, false});
  bombs.push_back({{5, 7}, board::EChipType::NONE, 3, 1, true});
}

void BM_RedrawAfterOneTouch(benchmark::State& state) {
  editor::testing::DrawingRig rig;
  FillLevel(rig.model.Level(), static_cast<std::int32_t>(state.range(0)));
  rig.scope.Resolve<editor::ILevelDrawersVisibilityController>();
  rig.Redraw();
  auto& chip = rig.model.Level().Of<board::ChipLevelData>().Chips.front();
  int touch = 0;
  for (auto _ : state) {
    chip.Color = static_cast<board::EChipType>(++touch % 6);
    rig.Redraw();
  }
}
BENCHMARK(BM_RedrawAfterOneTouch)
    ->Arg(9)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
