#pragma once
// The move search of a level scene composed by hand over a board drawn as text (see
// activation_test::TextBoard), with the game's own patterns and priority, and the tips
// written as "x,y>dx,dy:Type" for comparisons.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/hints/move_analyzer.h"
#include "board/hints/presentation/hints_installer.h"
#include "engine/core/random.h"

namespace hints_test {

using namespace board;

inline const CoreBlockTipInstallerData& ContentHints() {
  static const CoreBlockTipInstallerData data = [] {
    auto read = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/hints.json",
                                 [](const std::string& text) { return ParseBlockTipInstallerData(text); });
    if (!read) ADD_FAILURE() << read.Error().Text();
    return read ? *read : CoreBlockTipInstallerData{};
  }();
  return data;
}

inline const char* TypeName(EBlockTipType type) {
  static const char* const kNames[] = {"None",        "Match3",        "BoosterMerge", "RainbowChip", "BombActivation",
                                       "RocketCombo", "DynamiteCombo", "BombCombo",    "RainbowCombo"};
  return kNames[static_cast<int>(type)];
}

inline std::string Describe(const BlockTipData& tip) {
  return activation_test::Cell(tip.MainBlock->Position()) + ">" + activation_test::Cell(tip.SwipeDirection) + ":" +
         TypeName(tip.TipType);
}

// The search pieces as the hint installer binds them, over a scene's board.
struct MoveSearch {
  explicit MoveSearch(ILevelModel& model, std::vector<EBlockTipType> tipPriority = ContentHints()._tipPriority,
                      IGoalDataController* goals = nullptr)
      : level(model),
        grid(model),
        chips(grid, pool, ContentHints()._chipTipPatternDatabase),
        merge(pool, grid),
        rainbow(pool, grid),
        bomb(pool),
        match3(goals),
        priority(random, std::move(tipPriority), {&match3, &bombs, &dynamite}),
        analyzer(model, grid, pool, {&chips, &merge, &rainbow, &bomb}, priority, false) {}
  ~MoveSearch() { analyzer.Dispose(); }

  // Every tip of every behaviour from every block, described and sorted.
  std::vector<std::string> AllTips() {
    grid.Refresh();
    BlockTipList tips;
    for (IBlockModel* block : level.IterateLevel())
      if (block != nullptr)
        for (IBlockTipSearchBehaviour* b : std::vector<IBlockTipSearchBehaviour*>{&chips, &merge, &rainbow, &bomb})
          b->FindTips(*block, tips);
    std::vector<std::string> text;
    for (auto& tip : tips) {
      text.push_back(Describe(*tip));
      pool.Return(std::move(tip));
    }
    std::sort(text.begin(), text.end());
    return text;
  }

  ILevelModel& level;
  BlockTipGrid grid;
  BlockTipDataPool pool;
  ChipTipSearchBehaviour chips;
  BoosterMergeTipSearchBehaviour merge;
  RainbowChipTipSearchBehaviour rainbow;
  BombActivationTipSearchBehaviour bomb;
  Match3PriorityFilter match3;
  BombActivationPriorityFilter bombs;
  DynamiteComboPriorityFilter dynamite;
  engine::SharedRandom random{7};
  BlockTipPriorityController priority;
  BlockTipAnalyzer analyzer;
};

// A size x size board of chips in four colours with no ready match (no line of three, no
// square of one colour), as a board waiting for the player; top row first.
inline std::vector<std::string> SettledBoard(std::mt19937& random, std::int32_t size) {
  static const char kColours[] = "RGBY";
  std::uniform_int_distribution<int> colour(0, 3);
  std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), ' '));
  const auto at = [&](std::int32_t x, std::int32_t r) { return x < 0 || r < 0 ? ' ' : rows[r][x]; };
  for (std::int32_t r = 0; r < size; ++r)
    for (std::int32_t x = 0; x < size; ++x) {
      char c = kColours[colour(random)];
      while ((at(x - 1, r) == c && at(x - 2, r) == c) || (at(x, r - 1) == c && at(x, r - 2) == c) ||
             (at(x - 1, r) == c && at(x, r - 1) == c && at(x - 1, r - 1) == c))
        c = kColours[colour(random)];
      rows[r][x] = c;
    }
  return rows;
}

// No swap on it makes a match.
inline const std::vector<std::string> kDeadlocked = {"BBRGG", "YGRGR", "RYBBY", "RGBYY", "YYRGB"};

}  // namespace hints_test
