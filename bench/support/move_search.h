#pragma once
// The move search as the hint installer composes it (the game's patterns and priority, no
// goals), over a board the benchmark owns.

#include <string>

#include "board/hints/block_tip_search.h"
#include "board/hints/move_analyzer.h"
#include "engine/core/random.h"

namespace bench_support {

struct MoveSearch {
  explicit MoveSearch(board::ILevelModel& model) : MoveSearch(model, Content()) {}
  // With the hint data read once, for benches that make many searches.
  MoveSearch(board::ILevelModel& model, const board::CoreBlockTipInstallerData& hints)
      : data(hints),
        grid(model),
        chips(grid, pool, data._chipTipPatternDatabase),
        merge(pool, grid),
        rainbow(pool, grid),
        bomb(pool),
        match3(nullptr),
        priority(random, data._tipPriority, {&match3, &bombs, &dynamite}),
        analyzer(model, grid, pool, {&chips, &merge, &rainbow, &bomb}, priority, false) {}
  ~MoveSearch() { analyzer.Dispose(); }

  static board::CoreBlockTipInstallerData Content() {
    return engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/hints.json",
                            [](const std::string& text) { return board::ParseBlockTipInstallerData(text); })
        .Value();
  }

  board::CoreBlockTipInstallerData data;
  board::BlockTipGrid grid;
  board::BlockTipDataPool pool;
  board::ChipTipSearchBehaviour chips;
  board::BoosterMergeTipSearchBehaviour merge;
  board::RainbowChipTipSearchBehaviour rainbow;
  board::BombActivationTipSearchBehaviour bomb;
  board::Match3PriorityFilter match3;
  board::BombActivationPriorityFilter bombs;
  board::DynamiteComboPriorityFilter dynamite;
  engine::SharedRandom random{3};
  board::BlockTipPriorityController priority;
  board::BlockTipAnalyzer analyzer;
};

}  // namespace bench_support
