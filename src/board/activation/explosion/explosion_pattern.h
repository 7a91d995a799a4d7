#pragma once
// Explosion shapes: a shape turns the cell of an activated special into a lazily produced
// sequence of waves, each a list of the cells it hits. The provider hands out the shape of a
// type, or an empty fallback.

#include <functional>
#include <unordered_map>
#include <vector>

#include "board/activation/explosion/explosion_settings.h"
#include "board/model/explosion_data.h"

namespace board {

// The waves of one explosion. Nothing is computed before the first MoveNext; each MoveNext
// computes the next wave from the board as it is then. Current() is valid until the next
// MoveNext (line shapes refill one list; a bomb's ring reads the board at each enumeration).
// A sequence cannot be restarted.
class ExplosionWaves {
 public:
  // `step` clears and fills the wave and answers false when there is no further wave.
  using Step = std::function<bool(ExplosionWave&)>;
  explicit ExplosionWaves(Step step) : _step(std::move(step)) {}

  bool MoveNext() {
    if (!_step) return false;
    if (_step(_wave)) return true;
    _step = nullptr;
    _wave.clear();
    return false;
  }
  const ExplosionWave& Current() const { return _wave; }

 private:
  Step _step;
  ExplosionWave _wave;
};

class IBlockExplosionPattern {
 public:
  virtual ~IBlockExplosionPattern() = default;
  virtual EBlockExplosionPatternType PatternType() const = 0;
  // The waves of an explosion centred on `position`, a cell of the board.
  virtual ExplosionWaves GetBlocks(Vector2Int position) const = 0;
};

// The fallback: one empty wave.
class DefaultPattern : public IBlockExplosionPattern {
 public:
  EBlockExplosionPatternType PatternType() const override { return EBlockExplosionPatternType::None; }
  ExplosionWaves GetBlocks(Vector2Int position) const override;
};

class IBlockExplosionPatternProvider {
 public:
  virtual ~IBlockExplosionPatternProvider() = default;
  // Never none: a type that no shape provides gives the fallback.
  virtual const IBlockExplosionPattern& GetPattern(EBlockExplosionPatternType patternType) const = 0;
};

class BlockExplosionPatternProvider : public IBlockExplosionPatternProvider {
 public:
  // A later shape of one type replaces an earlier one.
  explicit BlockExplosionPatternProvider(const std::vector<IBlockExplosionPattern*>& patterns);
  const IBlockExplosionPattern& GetPattern(EBlockExplosionPatternType patternType) const override;

 private:
  DefaultPattern _default;
  std::unordered_map<EBlockExplosionPatternType, const IBlockExplosionPattern*> _patterns;
};

}  // namespace board
