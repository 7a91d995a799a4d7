#pragma once
// The search for a possible move that feeds the move hints. Only what the level's run
// step calls is here; the hints bring the rest with their analyzer.

namespace board {

class IBlockTipAnalyzer {
 public:
  virtual ~IBlockTipAnalyzer() = default;
  // Switches the search on or off; either way a search still queued is dropped.
  virtual void SetEnable(bool enabled) = 0;
  // While on: starts the search over every block of the board again.
  virtual void CheckPossibleCombines() = 0;
};

}  // namespace board
