/*
 * Keeps the player's purchase list, turns it into saved text and back, and answers spending
 * questions from it. Both directions of the text conversion share one codec, built on first use.
 * Changes go through RecordPurchase and ClearPurchases, which alter the list, call Changed and
 * then raise OnChange. The queries keep no running totals: they scan the list afresh, and those
 * limited to recent purchases first sort pointers to the entries by time.
 */
#include "storage/purchase_history.h"

#include <algorithm>
#include <utility>

#include "engine/core/record_codec.h"

namespace storage {

namespace {

// Both codecs are built on the first call and deliberately never freed, so the returned reference
// stays valid even while other static objects are destroyed at exit.
const codec::Record<PlayerPurchaseHistoryData>& PurchaseHistoryCodec() {
  using Item = PurchaseHistoryItemData;
  // The quoted names are the keys in the saved text; renaming one cuts the field off from records
  // already stored. This codec must come first because the list codec below is made from it.
  static const auto& item = *new auto(codec::Record<Item>(codec::Rules::Saved)
                                          .Field("OfferID", &Item::OfferID, codec::TextOrNull{})
                                          .Field("Time", &Item::Time, codec::Time())
                                          .Field("Price", &Item::Price)
                                          .Field("PriceUSD", &Item::PriceUSD)
                                          .Field("OfferType", &Item::OfferType));
  static const auto& codec =
      *new auto(codec::Record<PlayerPurchaseHistoryData>(codec::Rules::Saved)
                    .Field("AllPurchases", &PlayerPurchaseHistoryData::AllPurchases, codec::ListOf<Item>(item)));
  return codec;
}

}  // namespace

PlayerPurchaseHistoryData PlayerPurchaseHistoryData::Copy() const {
  PlayerPurchaseHistoryData copy;
  copy.AllPurchases.reserve(AllPurchases.size());
  for (const auto& entry : AllPurchases) {
    // Fields are copied one by one because Price must keep its default of 0; assigning the whole
    // entry would carry it over.
    PurchaseHistoryItemData item;
    item.OfferID = entry.OfferID;
    item.Time = entry.Time;
    item.OfferType = entry.OfferType;
    item.PriceUSD = entry.PriceUSD;
    copy.AllPurchases.push_back(std::move(item));
  }
  return copy;
}

bool ReadRecord(const std::string& text, PlayerPurchaseHistoryData& out) {
  return codec::ReadInto(PurchaseHistoryCodec(), text, out);
}

std::string WriteRecord(const PlayerPurchaseHistoryData& record) { return PurchaseHistoryCodec().WriteText(record); }

void PlayerPurchaseHistoryStorage::RecordPurchase(engine::DateTime date, const std::string& offerID, float priceUSD,
                                                  storage::EOfferType offerType) {
  PurchaseHistoryItemData item;
  item.OfferID = offerID;
  item.Time = date.Ticks();
  item.PriceUSD = priceUSD;
  item.OfferType = offerType;
  _data.AllPurchases.push_back(std::move(item));
  // Saved first, then the readers hear of it.
  Changed();
  OnChange.Raise();
}

// Times need not rise along the list, since RecordPurchase appends whatever date it is given, so
// the whole list is scanned instead of taking the back. The pointer refers into the list: a later
// append or clear can invalidate it.
const PurchaseHistoryItemData* PlayerPurchaseHistoryStorage::GetLastPurchase() const {
  const PurchaseHistoryItemData* last = nullptr;
  for (const auto& item : _data.AllPurchases)
    if (last == nullptr || item.Time >= last->Time) last = &item;
  return last;
}

std::int32_t PlayerPurchaseHistoryStorage::GetPurchaseCount(const std::string& offerID) const {
  return static_cast<std::int32_t>(std::count_if(_data.AllPurchases.begin(), _data.AllPurchases.end(),
                                                 [&](const auto& item) { return item.OfferID == offerID; }));
}

std::int32_t PlayerPurchaseHistoryStorage::GetPurchaseCountFromDate(engine::DateTime date) const {
  return static_cast<std::int32_t>(std::count_if(_data.AllPurchases.begin(), _data.AllPurchases.end(),
                                                 [&](const auto& item) { return item.Time >= date.Ticks(); }));
}

std::int32_t PlayerPurchaseHistoryStorage::GetPurchaseCount() const {
  return static_cast<std::int32_t>(_data.AllPurchases.size());
}

float PlayerPurchaseHistoryStorage::GetTotalMoneySpent() const {
  // Summing in double keeps small prices from being rounded away as the total grows; only the
  // result is narrowed.
  double sum = 0.0;
  for (const auto& item : _data.AllPurchases) sum += item.PriceUSD;
  return static_cast<float>(sum);
}

engine::DateTime PlayerPurchaseHistoryStorage::GetLastTimeBought(const std::string& offerID) const {
  const PurchaseHistoryItemData* last = nullptr;
  for (const auto& item : _data.AllPurchases)
    if (item.OfferID == offerID && (last == nullptr || item.Time >= last->Time)) last = &item;
  return engine::DateTime::FromTicks(last != nullptr ? last->Time : 0);
}

engine::DateTime PlayerPurchaseHistoryStorage::GetLastPurchaseTime() const {
  const auto* last = GetLastPurchase();
  return engine::DateTime::FromTicks(last != nullptr ? last->Time : 0);
}

void PlayerPurchaseHistoryStorage::ClearPurchases() {
  // Clearing an empty history also skips Changed.
  if (_data.AllPurchases.empty()) return;
  _data.AllPurchases.clear();
  Changed();
  OnChange.Raise();
}

// The pointers refer into the stored list, so use them before it next changes. Among equal times
// the earliest recorded comes first, unlike GetLastPurchase: with two entries at time 100,
// MostRecent(1) gives the first and GetLastPurchase the second.
std::vector<const PurchaseHistoryItemData*> PlayerPurchaseHistoryStorage::MostRecent(std::size_t count) const {
  std::vector<const PurchaseHistoryItemData*> entries;
  entries.reserve(_data.AllPurchases.size());
  for (const auto& item : _data.AllPurchases) entries.push_back(&item);
  std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->Time > b->Time; });
  // Only ever shortens; resizing upwards would append null pointers that callers dereference.
  if (entries.size() > count) entries.resize(count);
  return entries;
}

float PlayerPurchaseHistoryStorage::GetTotalMoneySpentRange(std::int32_t range) const {
  if (_data.AllPurchases.empty()) return 0.0f;
  // A negative range means all. Zero is not caught here and sums no entries, giving 0.
  if (range < 0 || static_cast<std::size_t>(range) >= _data.AllPurchases.size()) return GetTotalMoneySpent();
  double sum = 0.0;
  for (const auto* item : MostRecent(static_cast<std::size_t>(range))) sum += item->PriceUSD;
  return static_cast<float>(sum);
}

std::int32_t PlayerPurchaseHistoryStorage::GetUSDPurchaseCount() const {
  return static_cast<std::int32_t>(std::count_if(_data.AllPurchases.begin(), _data.AllPurchases.end(),
                                                 [](const auto& item) { return item.PriceUSD > 0.0f; }));
}

std::int32_t PlayerPurchaseHistoryStorage::GetUSDPurchaseCountRange(std::int32_t countPurchases) const {
  // Zero means all here, unlike in GetTotalMoneySpentRange.
  if (countPurchases <= 0 || static_cast<std::size_t>(countPurchases) >= _data.AllPurchases.size())
    return GetUSDPurchaseCount();
  const auto recent = MostRecent(static_cast<std::size_t>(countPurchases));
  return static_cast<std::int32_t>(
      std::count_if(recent.begin(), recent.end(), [](const auto* item) { return item->PriceUSD > 0.0f; }));
}

float PlayerPurchaseHistoryStorage::GetAveragePrice(std::int32_t countPurchases) const {
  // Zero takes the separate path below because the two range helpers treat it differently; any
  // other count selects the same entries in both.
  if (countPurchases != 0) {
    const float sum = GetTotalMoneySpentRange(countPurchases);
    // A sum above 0 needs at least one price above 0, so the divisor is at least 1. With prices 5,
    // 0 and 10 from the latest back, a count of 2 gives 5 / 1 = 5, as the unpaid entry is not
    // counted.
    return sum > 0.0f ? sum / static_cast<float>(GetUSDPurchaseCountRange(countPurchases)) : 0.0f;
  }
  const float sum = GetTotalMoneySpent();
  return sum > 0.0f ? sum / static_cast<float>(GetUSDPurchaseCount()) : 0.0f;
}

float PlayerPurchaseHistoryStorage::GetMaxPrice(std::int32_t countPurchases) const {
  if (_data.AllPurchases.empty()) return 0.0f;
  const std::size_t count = countPurchases > 0 ? static_cast<std::size_t>(countPurchases) : _data.AllPurchases.size();
  float highest = 0.0f;
  // Makes the first entry's price the starting maximum, whatever its value, so the initial 0 never
  // competes with real prices.
  bool first = true;
  for (const auto* item : MostRecent(count)) {
    if (first || item->PriceUSD > highest) highest = item->PriceUSD;
    first = false;
  }
  return highest;
}

void PlayerPurchaseHistoryStorage::Dispose() {
  // The event is cleared before the base class disposes, so whatever the base does then finds it
  // already cleared.
  OnChange.Clear();
  DataStorage::Dispose();
}

}  // namespace storage
