/*
 * Keeps one list of shared block pointers per kind of protection and finds blocks in it by
 * address.
 */
#include "board/loop/block_ignore_damage_controller.h"

#include <algorithm>

#include "board/model/block_model.h"

namespace board {

bool BlockIgnoreDamageController::Contains(IgnoreType ignore, const IBlockModel* block) const {
  const Set& set = SetOf(ignore);
  return std::any_of(set.begin(), set.end(), [block](const auto& b) { return b.get() == block; });
}

void BlockIgnoreDamageController::AddBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) {
  // A block is listed once per kind, so a single removal ends that protection however often it was
  // added.
  if (ignore == IgnoreType::All || Contains(ignore, &block)) return;
  SetOf(ignore).push_back(block.shared_from_this());
}

void BlockIgnoreDamageController::RemoveBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) {
  if (ignore == IgnoreType::All) return;
  Set& set = SetOf(ignore);
  set.erase(std::remove_if(set.begin(), set.end(), [&block](const auto& b) { return b.get() == &block; }), set.end());
}

void BlockIgnoreDamageController::RemoveIgnoreDamage(IgnoreType ignore) {
  // All has no list of its own to drop: it empties every kind, which is also how Dispose lets go
  // of the blocks.
  if (ignore == IgnoreType::All) {
    for (Set& set : _blockCash) set.clear();
    return;
  }
  SetOf(ignore).clear();
}

bool BlockIgnoreDamageController::IsIgnore(const IBlockModel* block) const {
  // Change protection does not count here, and a null block is never ignored.
  return block != nullptr && (Contains(IgnoreType::Damage, block) || Contains(IgnoreType::Match, block));
}

std::vector<IBlockModel*> BlockIgnoreDamageController::GetIterateIgnoreDamage() const {
  std::vector<IBlockModel*> blocks;
  for (const auto& block : SetOf(IgnoreType::Damage)) blocks.push_back(block.get());
  return blocks;
}

}  // namespace board
