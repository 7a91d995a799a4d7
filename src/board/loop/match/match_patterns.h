#pragma once
// The six shapes of matching chips, asked in the order of the shape table: five in a row,
// T or L, four in a column, four in a row, a 2x2 square, three in a row.

#include "board/loop/match/block_match.h"

namespace board {

class ILevelModel;

// Up to `cap` blocks of the line from `start` towards +x (+y), then the rest from the other
// side.
std::vector<IBlockModel*> GetLineBlocks(const BlockMatchLine& line, const IBlockModel& start, std::size_t cap);

// A line of exactly three, the origin's first.
class Match3Pattern : public IBlockMatchPattern {
 public:
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::Match3; }
  std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                          const BlockMatchLines& lines) const override;
};

// A line of exactly four of one direction, the origin's first.
class LineMatch4Pattern : public IBlockMatchPattern {
 public:
  std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                          const BlockMatchLines& lines) const override;

 protected:
  explicit LineMatch4Pattern(EBlockMatchLineType lineType) : _lineType(lineType) {}

 private:
  EBlockMatchLineType _lineType;
};

class HorizontalMatch4Pattern : public LineMatch4Pattern {
 public:
  HorizontalMatch4Pattern() : LineMatch4Pattern(EBlockMatchLineType::HORIZONTAL) {}
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::Horizontal4; }
};

class VerticalMatch4Pattern : public LineMatch4Pattern {
 public:
  VerticalMatch4Pattern() : LineMatch4Pattern(EBlockMatchLineType::VERTICAL) {}
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::Vertical4; }
};

// Five of a line of five or more, with a crossing line of three or more that touches them.
class Match5Pattern : public IBlockMatchPattern {
 public:
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::Match5; }
  std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                          const BlockMatchLines& lines) const override;
};

// Two crossing lines of three or more that make an L or a T (not a plus).
class TMatchPattern : public IBlockMatchPattern {
 public:
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::TMatch; }
  std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                          const BlockMatchLines& lines) const override;
};

// A 2x2 square, extended by one more block beside it when there is one.
class SquareMatchPattern : public IBlockMatchPattern {
 public:
  SquareMatchPattern(ILevelModel& levelModel, IBlockMatchChecker& blockMatchChecker)
      : _levelModel(levelModel), _blockMatchChecker(blockMatchChecker) {}
  EBlockMatchPatternType PatternType() const override { return EBlockMatchPatternType::Square; }
  std::optional<std::vector<IBlockModel*>> TryFindMatches(IBlockModel& origin,
                                                          const BlockMatchLines& lines) const override;

 private:
  using Square = std::vector<IBlockModel*>;
  std::optional<Square> TryFindSquare(IBlockModel& block) const;
  void TrySplitIntoTrapezes(const Square& square, std::vector<Square>& trapezes) const;
  bool Matches(IBlockModel& first, Vector2Int cell) const;

  ILevelModel& _levelModel;
  IBlockMatchChecker& _blockMatchChecker;
};

}  // namespace board
