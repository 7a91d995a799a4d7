#pragma once
// What the movement and portal animators share: stepping a vector toward its goal, and the
// fixed-step walk over running records whose finish listeners start and end records.

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/math.h"

namespace board {

class IBlockModel;

// `from` moved toward `to` by at most `step`, landing exactly on `to`.
inline engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float step) {
  const engine::Vec3 delta = to - from;
  const float left = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  return left <= step ? to : from + delta * (step / left);
}

// Visits the records as they stood, newest first, skipping each that a listener ended
// meanwhile (the map no longer names it for its block).
template <typename Record, typename Visit>
void WalkNewestFirst(const std::vector<std::shared_ptr<Record>>& records,
                     const std::unordered_map<const IBlockModel*, std::shared_ptr<Record>>& byBlock, Visit visit) {
  const std::vector<std::shared_ptr<Record>> walk(records.rbegin(), records.rend());
  for (const auto& record : walk) {
    const auto it = byBlock.find(record->Block.get());
    if (it != byBlock.end() && it->second == record) visit(record);
  }
}

}  // namespace board
