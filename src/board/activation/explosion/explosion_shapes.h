#pragma once
// The ten explosion shapes. Area shapes read the board themselves; line shapes are built from
// rocket lines and stop at explosion blockers. Each is stateless: a call of GetBlocks starts
// a run that keeps its own progress.

#include "board/activation/explosion/explosion_pattern.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/model/level_model.h"

namespace board {

// The airplane's start: the centre and its four neighbours, in one wave.
class DynamiteExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit DynamiteExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::AirStart; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

// A diamond that grows by one ring per wave, clipped to a square around the centre.
class BombExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit BombExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Bomb; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

class BigBombExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit BigBombExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::BigBomb; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

// Square rings around the centre, one per wave, until they pass the board's longer side.
class RainbowExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit RainbowExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Rainbow; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

class HorizontalExplosionPattern : public IBlockExplosionPattern {
 public:
  HorizontalExplosionPattern(IRocketExplosionPatternController& lines, ILevelModel& level)
      : _lines(lines), _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Horizontal; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  IRocketExplosionPatternController& _lines;
  ILevelModel& _level;
};

class VerticalExplosionPattern : public IBlockExplosionPattern {
 public:
  VerticalExplosionPattern(IRocketExplosionPatternController& lines, ILevelModel& level)
      : _lines(lines), _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Vertical; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  IRocketExplosionPatternController& _lines;
  ILevelModel& _level;
};

class CrossExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit CrossExplosionPattern(IRocketExplosionPatternController& lines) : _lines(lines) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Cross; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  IRocketExplosionPatternController& _lines;
};

// Three rows and three columns swept both ways.
class BigCrossExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit BigCrossExplosionPattern(IRocketExplosionPatternController& lines) : _lines(lines) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::BigCross; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  IRocketExplosionPatternController& _lines;
};

// The airplane's landing cell.
class AirplaneExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit AirplaneExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::AirplaneFinish; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

// The airplane's landing square: the centre and its eight neighbours.
class Airplane2ExplosionPattern : public IBlockExplosionPattern {
 public:
  explicit Airplane2ExplosionPattern(ILevelModel& level) : _level(level) {}
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::Airplane2; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;

 private:
  ILevelModel& _level;
};

}  // namespace board
