/*
 * Maps pattern types to patterns and falls back to a default one that gives a single empty wave.
 */
#include "board/activation/explosion/explosion_pattern.h"

namespace board {

ExplosionWaves DefaultPattern::GetBlocks(Vector2Int /*position*/) const {
  return ExplosionWaves([done = false](ExplosionWave& wave) mutable {
    if (done) return false;
    done = true;
    wave.clear();
    return true;
  });
}

BlockExplosionPatternProvider::BlockExplosionPatternProvider(const std::vector<IBlockExplosionPattern*>& patterns) {
  // When two patterns have the same type, the later one replaces the earlier.
  for (const IBlockExplosionPattern* pattern : patterns)
    if (pattern != nullptr) _patterns[pattern->PatternType()] = pattern;
}

const IBlockExplosionPattern& BlockExplosionPatternProvider::GetPattern(EBlockExplosionPatternType patternType) const {
  const auto it = _patterns.find(patternType);
  return it != _patterns.end() ? *it->second : _default;
}

}  // namespace board
