#pragma once
// Reward templates: a few lines that always come plus a number of lines drawn by
// weight from a pool, turned into a concrete item list with the shared seeded random
// source, so that the same seed gives the same reward.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/currencies/currency.h"

namespace engine {
class IRandomSource;
}

namespace economy {

// One candidate line: "_item" (a CurrencyItemData object), "_weight".
struct RewardGenerationItemData {
  CurrencyItemData _item;
  std::int32_t _weight = 0;

  const CurrencyItemData& Item() const { return _item; }
  std::int32_t Weight() const { return _weight; }
};

// The random part: "_items", "_minItemCount", "_maxItemCount" (inclusive).
struct RewardGenerationRandomItemsData {
  std::vector<RewardGenerationItemData> _items;
  std::int32_t _minItemCount = 0;
  std::int32_t _maxItemCount = 0;

  const std::vector<RewardGenerationItemData>& Items() const { return _items; }
  std::int32_t MinItemCount() const { return _minItemCount; }
  std::int32_t MaxItemCount() const { return _maxItemCount; }
};

// A template: "_id", "_randomItems" (may be absent), "_guaranteedItems" (may be absent).
struct RewardGenerationData {
  std::string _id;
  std::optional<RewardGenerationRandomItemsData> _randomItems;
  std::optional<std::vector<RewardGenerationItemData>> _guaranteedItems;

  const std::string& Id() const { return _id; }
  const RewardGenerationRandomItemsData* RandomItems() const { return _randomItems ? &*_randomItems : nullptr; }
  const std::vector<RewardGenerationItemData>* GuarantedItems() const {
    return _guaranteedItems ? &*_guaranteedItems : nullptr;
  }
};

// Reads one template from its JSON text. A line of an unknown currency, with a
// negative amount or a negative weight is logged and skipped; false when the text is
// not a template object.
bool ReadRewardGenerationData(const std::string& text, RewardGenerationData& out);

class IRewardGenerator {
 public:
  virtual ~IRewardGenerator() = default;
  // A new list of copies of the chosen lines: the guaranteed ones, then the drawn
  // ones, at most one line per currency (a later line of a currency replaces the
  // earlier in its place).
  virtual std::vector<CurrencyItemData> Generate(const RewardGenerationData& data) = 0;
  // Seeds the shared random source with `seed` first; the same template and seed
  // always give the same list.
  virtual std::vector<CurrencyItemData> Generate(const RewardGenerationData& data, std::int32_t seed) = 0;
};

class RewardGenerator : public IRewardGenerator {
 public:
  explicit RewardGenerator(engine::IRandomSource& random) : _random(random) {}

  std::vector<CurrencyItemData> Generate(const RewardGenerationData& data) override;
  std::vector<CurrencyItemData> Generate(const RewardGenerationData& data, std::int32_t seed) override;

 private:
  void Put(const CurrencyItemData& item);
  void AddRandomItems(const RewardGenerationRandomItemsData& randomItems);

  engine::IRandomSource& _random;
  // The working table: one line per currency, in the order currencies first came.
  std::vector<CurrencyItemData> _table;
};

}  // namespace economy
