#include "storage/purchase_history.h"

#include <algorithm>
#include <utility>

#include "storage/record_json.h"
#include "storage/record_json_extra.h"

namespace storage {

namespace rj = record_json;
namespace extra = record_json::extra;
using nlohmann::json;

bool ReadRecord(const std::string& text, PlayerPurchaseHistoryData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  PlayerPurchaseHistoryData record;
  if (!rj::ReadObjectListMember(
          *object, "AllPurchases", record.AllPurchases, [](const json& entry, PurchaseHistoryItemData& item) {
            return extra::ReadStringMember(entry, "OfferID", item.OfferID) &&
                   rj::ReadMember(entry, "Time", item.Time) && extra::ReadFloatMember(entry, "Price", item.Price) &&
                   extra::ReadFloatMember(entry, "PriceUSD", item.PriceUSD) &&
                   extra::ReadEnumMember(entry, "OfferType", item.OfferType);
          }))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const PlayerPurchaseHistoryData& record) {
  json list = json::array();
  for (const auto& item : record.AllPurchases) {
    list.push_back(json{{"OfferID", item.OfferID},
                        {"Time", item.Time},
                        {"Price", item.Price},
                        {"PriceUSD", item.PriceUSD},
                        {"OfferType", static_cast<std::int32_t>(item.OfferType)}});
  }
  return json{{"AllPurchases", std::move(list)}}.dump();
}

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
  if (_data.AllPurchases.empty()) return;
  _data.AllPurchases.clear();
  Changed();
  OnChange.Raise();
}

std::vector<const PurchaseHistoryItemData*> PlayerPurchaseHistoryStorage::MostRecent(std::size_t count) const {
  std::vector<const PurchaseHistoryItemData*> entries;
  entries.reserve(_data.AllPurchases.size());
  for (const auto& item : _data.AllPurchases) entries.push_back(&item);
  std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->Time > b->Time; });
  if (entries.size() > count) entries.resize(count);
  return entries;
}

float PlayerPurchaseHistoryStorage::GetTotalMoneySpentRange(std::int32_t range) const {
  if (_data.AllPurchases.empty()) return 0.0f;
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
  if (countPurchases <= 0 || static_cast<std::size_t>(countPurchases) >= _data.AllPurchases.size())
    return GetUSDPurchaseCount();
  const auto recent = MostRecent(static_cast<std::size_t>(countPurchases));
  return static_cast<std::int32_t>(
      std::count_if(recent.begin(), recent.end(), [](const auto* item) { return item->PriceUSD > 0.0f; }));
}

float PlayerPurchaseHistoryStorage::GetAveragePrice(std::int32_t countPurchases) const {
  if (countPurchases != 0) {
    const float sum = GetTotalMoneySpentRange(countPurchases);
    return sum > 0.0f ? sum / static_cast<float>(GetUSDPurchaseCountRange(countPurchases)) : 0.0f;
  }
  const float sum = GetTotalMoneySpent();
  return sum > 0.0f ? sum / static_cast<float>(GetUSDPurchaseCount()) : 0.0f;
}

float PlayerPurchaseHistoryStorage::GetMaxPrice(std::int32_t countPurchases) const {
  if (_data.AllPurchases.empty()) return 0.0f;
  const std::size_t count = countPurchases > 0 ? static_cast<std::size_t>(countPurchases) : _data.AllPurchases.size();
  float highest = 0.0f;
  bool first = true;
  for (const auto* item : MostRecent(count)) {
    if (first || item->PriceUSD > highest) highest = item->PriceUSD;
    first = false;
  }
  return highest;
}

void PlayerPurchaseHistoryStorage::Dispose() {
  OnChange.Clear();
  DataStorage::Dispose();
}

}  // namespace storage
