/*
 * Advances rocket lines cell by cell and merges several into one sequence of waves. A line asks
 * its controller for the board and for what blocks it, so the controller must outlive the lines
 * and any sequence made of them.
 */
#include "board/activation/explosion/rocket_lines.h"

#include <algorithm>

namespace board {

bool RocketLine::MoveNext() {
  if (!_started) {
    _started = true;
    _current.reset();
    return true;
  }
  if (_lastWasBlocker) return false;
  // The index starts at -1, so the first counted step lands on the start itself: from (1,3) going
  // left come (1,3), (0,3), then the end.
  ++_index;
  const Vector2Int cell{_start.x + _index * _direction.x, _start.y + _index * _direction.y};
  const ILevelModel& level = _lines->Level();
  if (!level.CheckBounds(cell)) {
    _current.reset();
    return false;
  }
  IBlockModel* block = level.GetBlock(cell);
  // The blocker is still given as a hit; the flag ends the line at its next step.
  _lastWasBlocker = _checkBlockers && block != nullptr && _lines->IsBlocker(*block);
  _current.emplace(_start, cell, block != nullptr ? block->shared_from_this() : nullptr, _direction);
  return true;
}

bool RocketExplosionPatternController::IsBlocker(const IBlockModel& block) const {
  const EBlockType type = block.CurrentType();
  if (std::find(_explosionBlockers.begin(), _explosionBlockers.end(), type) == _explosionBlockers.end()) return false;
  return !_blockStateDamageController.IsBlockDamage(block) ||
         _blockStateDamageController.IsBlockTypeDamage(block, type);
}

RocketLine RocketExplosionPatternController::CreateLine(Vector2Int start, Vector2Int direction) const {
  return RocketLine(*this, start, direction, true);
}

RocketLine RocketExplosionPatternController::CreateLineIgnoringBlockers(Vector2Int start, Vector2Int direction) const {
  return RocketLine(*this, start, direction, false);
}

ExplosionWaves RocketExplosionPatternController::IterateLines(std::vector<RocketLine> lines) const {
  return ExplosionWaves([lines = std::move(lines)](ExplosionWave& wave) mutable {
    if (lines.empty()) return false;
    wave.clear();
    // Going backwards lets an ended line be erased without shifting the lines not yet advanced.
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (!lines[i].MoveNext()) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (lines[i].Current()) wave.push_back(*lines[i].Current());
    }
    return true;
  });
}

}  // namespace board
