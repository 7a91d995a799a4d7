#pragma once
// The ten explosion shapes. Area shapes read the board themselves; line shapes are built from
// rocket lines and stop at explosion blockers. Each is stateless: a call of GetBlocks starts
// a run that keeps its own progress.

#include "board/activation/explosion/explosion_pattern.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/model/level_model.h"

namespace board {

// The shapes that read the board themselves.
template <EBlockExplosionPatternType Type>
class AreaExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit AreaExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return Type; }

 protected:
  ILevelModel& _level;
};

// The shapes built of rocket lines.
template <EBlockExplosionPatternType Type>
class LineExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit LineExplosionPattern(IRocketExplosionPatternController& lines) : _lines(lines) {}
  EBlockExplosionPatternType PatternType() const override { return Type; }

 protected:
  IRocketExplosionPatternController& _lines;
};

// Rockets: the centre alone first, read from the board, then their lines.
template <EBlockExplosionPatternType Type>
class RocketExplosionPattern : public LineExplosionPattern<Type> {
 public:
  RocketExplosionPattern(IRocketExplosionPatternController& lines, ILevelModel& level)
      : LineExplosionPattern<Type>(lines), _level(level) {}

 protected:
  ILevelModel& _level;
};

// The airplane's start: the centre and its four neighbours, in one wave.
class DynamiteExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::AirStart> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// A diamond that grows by one ring per wave, clipped to a square around the centre.
class BombExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::Bomb> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

class BigBombExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::BigBomb> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// Square rings around the centre, one per wave, until they pass the board's longer side.
class RainbowExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::Rainbow> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// The centre, then a line to each side.
class HorizontalExplosionPattern : public RocketExplosionPattern<EBlockExplosionPatternType::Horizontal> {
 public:
  using RocketExplosionPattern::RocketExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// The centre, then a line up and a line down.
class VerticalExplosionPattern : public RocketExplosionPattern<EBlockExplosionPatternType::Vertical> {
 public:
  using RocketExplosionPattern::RocketExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// Four lines from the centre.
class CrossExplosionPattern : public LineExplosionPattern<EBlockExplosionPatternType::Cross> {
 public:
  using LineExplosionPattern::LineExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// Three rows and three columns swept both ways.
class BigCrossExplosionPattern : public LineExplosionPattern<EBlockExplosionPatternType::BigCross> {
 public:
  using LineExplosionPattern::LineExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// The airplane's landing cell.
class AirplaneExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::AirplaneFinish> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

// The airplane's landing square: the centre and its eight neighbours.
class Airplane2ExplosionPattern : public AreaExplosionPattern<EBlockExplosionPatternType::Airplane2> {
 public:
  using AreaExplosionPattern::AreaExplosionPattern;
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

}  // namespace board
