/*
 * Reads and writes the event's saved record and keeps the list of offers multiplied in the current
 * run. Text goes both ways through one shared field table, so reading and writing cannot drift
 * apart. The list may be missing altogether, which the methods here treat as nothing purchased.
 */
#include "events/double_coins/model/double_coins_storage.h"

#include <algorithm>

#include "engine/core/record_codec.h"

namespace events {

const codec::Record<EventDoubleCoinsStorageData>& EventDoubleCoinsStorageCodec() {
  using Data = EventDoubleCoinsStorageData;
  // Built on the first call and never destroyed, so the returned reference stays valid until the
  // program ends.
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("EventStartTime", &Data::EventStartTime, codec::Time())
                    .Field("EventFinishTime", &Data::EventFinishTime, codec::Time())
                    .Field("LastTimeMetaWindowShowed", &Data::LastTimeMetaWindowShowed, codec::Time())
                    .Field("StartCount", &Data::StartCount, codec::NotNegative<std::int32_t>())
                    .Field("PurchaseId", &Data::PurchaseId, codec::TextOrNull{})
                    .Field("AllPurchased", &Data::AllPurchased,
                           codec::MaybeOf<std::vector<std::string>>(codec::ListOf<std::string>(codec::TextOrNull{}))));
  return codec;
}

bool ReadRecord(const std::string& text, EventDoubleCoinsStorageData& out) {
  return codec::ReadInto(EventDoubleCoinsStorageCodec(), text, out);
}

std::string WriteRecord(const EventDoubleCoinsStorageData& record) {
  return EventDoubleCoinsStorageCodec().WriteText(record);
}

bool EventDoubleCoinsStorage::IsPurchasedItem(const std::string& purchaseId) const {
  if (!_data.AllPurchased) return false;
  const auto& list = *_data.AllPurchased;
  return std::find(list.begin(), list.end(), purchaseId) != list.end();
}

void EventDoubleCoinsStorage::ClearAllPurchased() {
  // A missing list stays missing and nothing is reported as changed.
  if (!_data.AllPurchased) return;
  _data.AllPurchased->clear();
  Changed();
}

void EventDoubleCoinsStorage::AddToAllPurchased(const std::string& purchaseId) {
  if (!_data.AllPurchased) _data.AllPurchased.emplace();
  // Repeats are dropped here, so adding the same offer twice leaves one entry and reports one
  // change.
  if (purchaseId.empty() || IsPurchasedItem(purchaseId)) return;
  _data.AllPurchased->push_back(purchaseId);
  Changed();
}

}  // namespace events
