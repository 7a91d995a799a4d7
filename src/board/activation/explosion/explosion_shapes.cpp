/*
 * Builds the waves of each shape as a step function that keeps its own progress, so several
 * explosions can run side by side. Area shapes test cells around the centre and read their blocks;
 * line shapes hand rocket lines to the controller and pass on its waves. The steps refer to the
 * level or the line controller, which must outlive the sequence. Blocks are read when a wave is
 * computed, or for bomb rings when it is enumerated, so a change of the board between waves shows
 * in the later ones.
 */
#include "board/activation/explosion/explosion_shapes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace board {

namespace {

constexpr Vector2Int kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

// Turns the board's raw pointer into shared ownership, which requires that a shared_ptr already
// owns the block. An empty cell gives null.
std::shared_ptr<IBlockModel> BlockAt(const ILevelModel& level, Vector2Int cell) {
  IBlockModel* block = level.GetBlockOrDefault(cell);
  return block != nullptr ? block->shared_from_this() : nullptr;
}

// The zero direction marks a hit that comes from no sweep; entries of rocket lines carry the
// direction of their line instead.
BlockExplosionData Entry(const ILevelModel& level, Vector2Int start, Vector2Int cell) {
  return BlockExplosionData(start, cell, BlockAt(level, cell), {0, 0});
}

// Bounds come first, so the frame is asked only of cells on the board.
bool OnFrame(const ILevelModel& level, Vector2Int cell) { return level.CheckBounds(cell) && level.HasFrameAt(cell); }

// Appends the cell's entry when `keep` accepts the cell.
template <typename Keep>
void TryAdd(ExplosionWave& wave, const ILevelModel& level, Vector2Int centre, Vector2Int cell, const Keep& keep) {
  if (keep(cell)) wave.push_back(Entry(level, centre, cell));
}

// One wave of a set of offsets from the centre.
template <typename Keep>
ExplosionWaves OneWave(const ILevelModel& level, Vector2Int centre, std::vector<Vector2Int> offsets, Keep keep) {
  // The offsets and the test are kept by value because the step runs after GetBlocks has returned.
  // The single wave comes even when the test rejects every offset; it is then empty.
  return ExplosionWaves(
      [&level, centre, offsets = std::move(offsets), keep, done = false](ExplosionWave& wave) mutable {
        if (done) return false;
        done = true;
        wave.clear();
        for (const Vector2Int offset : offsets) TryAdd(wave, level, centre, centre + offset, keep);
        return true;
      });
}

// The diamond rings of a bomb: (radius, peekOffset) per wave.
struct DiamondWave {
  std::int32_t radius;
  // A cell is kept only if it is nearer than this to the centre on both axes: 3 keeps offsets -2
  // to 2.
  std::int32_t peekOffset;
};

// The cells at Manhattan distance `radius`, column by column from the left, the upper cell of
// each column first; radius 0 gives the origin once.
std::vector<Vector2Int> IterateDiamond(Vector2Int origin, std::int32_t radius) {
  // Radius 2 gives (-2,0), (-1,1), (-1,-1), (0,2), (0,-2), (1,1), (1,-1), (2,0): 4 * radius cells
  // for any radius above 0.
  std::vector<Vector2Int> cells;
  for (std::int32_t i = -radius; i <= radius; ++i) {
    const std::int32_t dY = radius - std::abs(i);
    cells.push_back({origin.x + i, origin.y + dY});
    // At the left and right tips dY is 0 and both cells would be the same one, so it is added
    // once.
    if (dY > 0) cells.push_back({origin.x + i, origin.y - dY});
  }
  return cells;
}

// One ring of a bomb: its cells come while the wave is enumerated, each block read then.
ExplosionWave IterateExplosion(const ILevelModel& level, Vector2Int origin, std::int32_t radius,
                               std::int32_t peekOffset) {
  // Each call of the outer function makes a fresh cursor with its own cell list and position, so a
  // second enumeration starts again at the first cell.
  return ExplosionWave::Lazy([&level, origin, radius, peekOffset]() -> ExplosionWave::Cursor {
    return [&level, origin, peekOffset, centre = radius == 0, cells = IterateDiamond(origin, radius),
            next = std::size_t{0}]() mutable -> std::optional<BlockExplosionData> {
      // The centre is given without a bounds or frame test. The loop below meets the same cell
      // again, and only a peekOffset of 0 keeps it from being given twice, which is why radius 0
      // is paired with 0.
      if (centre) {
        centre = false;
        return Entry(level, origin, origin);
      }
      while (next < cells.size()) {
        const Vector2Int cell = cells[next++];
        if (OnFrame(level, cell) && std::abs(cell.x - origin.x) < peekOffset &&
            std::abs(cell.y - origin.y) < peekOffset)
          return Entry(level, origin, cell);
      }
      return std::nullopt;
    };
  });
}

// The number of waves depends only on the list: a ring wholly off the board still takes its turn
// as an empty wave.
ExplosionWaves Diamonds(const ILevelModel& level, Vector2Int centre, std::vector<DiamondWave> waves) {
  return ExplosionWaves([&level, centre, waves = std::move(waves), next = std::size_t{0}](ExplosionWave& wave) mutable {
    if (next == waves.size()) return false;
    const DiamondWave ring = waves[next++];
    wave = IterateExplosion(level, centre, ring.radius, ring.peekOffset);
    return true;
  });
}

// The centre alone, then the waves of the lines.
ExplosionWaves CentreThenLines(const ILevelModel& level, Vector2Int centre, ExplosionWaves lines) {
  // A line's own first step is empty, so the sequence runs: centre, an empty wave, then the first
  // cell of each line.
  return ExplosionWaves([&level, centre, lines = std::move(lines), first = true](ExplosionWave& wave) mutable {
    if (first) {
      first = false;
      wave.clear();
      wave.push_back(Entry(level, centre, centre));
      return true;
    }
    if (!lines.MoveNext()) return false;
    wave = lines.Current();
    return true;
  });
}

}  // namespace

ExplosionWaves DynamiteExplosionPattern::GetBlocks(Vector2Int position) const {
  const ILevelModel& level = _level;
  // Only the bounds are tested, so cells without a frame are hit too. In a corner of the board
  // three of the five cells remain.
  return OneWave(level, position, {{0, 0}, kUp, kDown, kRight, kLeft},
                 [&level](Vector2Int cell) { return level.CheckBounds(cell); });
}

ExplosionWaves BombExplosionPattern::GetBlocks(Vector2Int position) const {
  // The square of 3 cuts the four tips off the last ring, such as (3,0), but keeps (2,1). The
  // waves hold up to 1, 4, 8 and 8 cells: a 5 by 5 square without its corners.
  return Diamonds(_level, position, {{0, 0}, {1, 3}, {2, 3}, {3, 3}});
}

ExplosionWaves BigBombExplosionPattern::GetBlocks(Vector2Int position) const {
  return Diamonds(_level, position, {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
}

ExplosionWaves RainbowExplosionPattern::GetBlocks(Vector2Int position) const {
  const ILevelModel& level = _level;
  return ExplosionWaves([&level, position, d = 0](ExplosionWave& wave) mutable {
    const RectInt size = level.Size();
    ++d;
    // d is raised before this test, so the centre itself is in no wave. A board 9 wide and 7 high
    // gives d from 1 to 8, enough to reach the far side from any cell; rings that miss the board
    // come as empty waves.
    if (d >= std::max(size.width, size.height)) return false;
    wave.clear();
    const auto add = [&](Vector2Int cell) {
      // Each entry names its own cell as the start, not the centre of the explosion.
      if (level.CheckBounds(cell)) wave.push_back(Entry(level, cell, cell));
    };
    for (std::int32_t i = position.x - d; i <= position.x + d; ++i) {
      add({i, position.y + d});
      add({i, position.y - d});
    }
    // The corners were added with the two rows above, so the columns leave them out and no cell
    // comes twice: d = 1 gives 3 + 3 + 2 cells.
    for (std::int32_t j = position.y - d + 1; j <= position.y + d - 1; ++j) {
      add({position.x - d, j});
      add({position.x + d, j});
    }
    return true;
  });
}

ExplosionWaves HorizontalExplosionPattern::GetBlocks(Vector2Int position) const {
  std::vector<RocketLine> lines;
  // The lines start beside the centre because the centre has its own wave. Their entries therefore
  // carry the neighbouring cell, not the centre, as start.
  lines.push_back(_lines.CreateLine(position + kLeft, kLeft));
  lines.push_back(_lines.CreateLine(position + kRight, kRight));
  return CentreThenLines(_level, position, _lines.IterateLines(std::move(lines)));
}

ExplosionWaves VerticalExplosionPattern::GetBlocks(Vector2Int position) const {
  std::vector<RocketLine> lines;
  lines.push_back(_lines.CreateLine(position + kUp, kUp));
  lines.push_back(_lines.CreateLine(position + kDown, kDown));
  return CentreThenLines(_level, position, _lines.IterateLines(std::move(lines)));
}

ExplosionWaves CrossExplosionPattern::GetBlocks(Vector2Int position) const {
  std::vector<RocketLine> lines;
  // All four lines start on the centre itself, so their first wave with cells lists it four times;
  // a blocker there ends all four.
  for (const Vector2Int direction : {kLeft, kRight, kUp, kDown})
    lines.push_back(_lines.CreateLine(position, direction));
  return _lines.IterateLines(std::move(lines));
}

ExplosionWaves BigCrossExplosionPattern::GetBlocks(Vector2Int position) const {
  struct Line {
    Vector2Int offset;
    Vector2Int direction;
  };
  // Lines share cells: the first wave with cells has up to 12 entries on 5 cells, and the next one
  // reaches each diagonal neighbour twice. An offset off the board ends its line without a hit.
  static constexpr std::array<Line, 12> kLines = {{{kUp, kLeft},
                                                   {kUp, kRight},
                                                   {kLeft, kUp},
                                                   {kLeft, kDown},
                                                   {{0, 0}, kLeft},
                                                   {{0, 0}, kRight},
                                                   {{0, 0}, kUp},
                                                   {{0, 0}, kDown},
                                                   {kRight, kUp},
                                                   {kRight, kDown},
                                                   {kDown, kLeft},
                                                   {kDown, kRight}}};
  std::vector<RocketLine> lines;
  for (const Line& line : kLines) lines.push_back(_lines.CreateLine(position + line.offset, line.direction));
  return _lines.IterateLines(std::move(lines));
}

ExplosionWaves AirplaneExplosionPattern::GetBlocks(Vector2Int position) const {
  const ILevelModel& level = _level;
  // A landing cell without a frame gives one empty wave.
  return OneWave(level, position, {{0, 0}}, [&level](Vector2Int cell) { return OnFrame(level, cell); });
}

ExplosionWaves Airplane2ExplosionPattern::GetBlocks(Vector2Int position) const {
  const ILevelModel& level = _level;
  return OneWave(level, position, {{0, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}, {1, 0}, {-1, 0}},
                 [&level](Vector2Int cell) { return OnFrame(level, cell); });
}

}  // namespace board
