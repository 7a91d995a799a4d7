/*
 * Builds a reward list in one working table: guaranteed lines go in first, then lines drawn by
 * weight without replacement, and both pass through Put, which keeps one line per currency. The
 * seeded call resets the random source and then runs the plain one. The table is cleared on each
 * run, and the caller gets a copy of it.
 */
#include "economy/rewards/reward_generator.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/random.h"

namespace economy {

std::vector<CurrencyItemData> RewardGenerator::Generate(const RewardGenerationData& data, std::int32_t seed) {
  _random.InitState(seed);
  return Generate(data);
}

std::vector<CurrencyItemData> RewardGenerator::Generate(const RewardGenerationData& data) {
  _table.clear();
  if (const auto* guaranteed = data.GuarantedItems())
    for (const auto& line : *guaranteed) Put(line.Item());
  if (const auto* randomItems = data.RandomItems()) AddRandomItems(*randomItems);
  return _table;
}

void RewardGenerator::Put(const CurrencyItemData& item) {
  const auto same = std::find_if(_table.begin(), _table.end(),
                                 [&](const CurrencyItemData& line) { return line.Type() == item.Type(); });
  // A repeated currency overwrites its line and amounts are not added up, so three draws can add
  // fewer than three lines.
  if (same != _table.end())
    *same = item.Clone();
  else
    _table.push_back(item.Clone());
}

void RewardGenerator::AddRandomItems(const RewardGenerationRandomItemsData& randomItems) {
  std::vector<RewardGenerationItemData> candidates = randomItems.Items();
  // A template with its bounds the wrong way round draws between them all the same.
  const std::int32_t low = std::min(randomItems.MinItemCount(), randomItems.MaxItemCount());
  const std::int32_t high = std::max(randomItems.MinItemCount(), randomItems.MaxItemCount());
  // Range leaves out its upper bound, so counts 1 to 3 become Range(1, 4); at INT32_MAX the + 1
  // would overflow and is left off.
  const std::int32_t count = _random.Range(low, high < INT32_MAX ? high + 1 : high);
  if (count < 1 || static_cast<std::size_t>(count) > candidates.size()) return;
  for (std::int32_t n = 0; n < count; ++n) {
    std::int64_t total = 0;
    for (const auto& candidate : candidates) total += std::max(candidate.Weight(), 0);
    // Only weight-0 candidates are left: weights give them no chance, so none comes.
    if (total <= 0) return;
    const std::int32_t r = _random.Range(0, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
    std::int64_t running = 0;
    for (auto it = candidates.begin(); it != candidates.end(); ++it) {
      running += std::max(it->Weight(), 0);
      // Weights 3, 0, 2 give r from 0 to 4; r = 3 passes the sums 3 and 3 and stops at 5, the
      // third line. The strict test keeps weight 0 from being picked.
      if (running > r) {
        Put(it->Item());
        candidates.erase(it);
        break;
      }
    }
  }
}

}  // namespace economy
