/*
 * Reads, writes and guards the money box's saved record. One field table serves both directions,
 * so a key is named in a single place. After a load, OnDataSet repairs values the game could not
 * have produced, and later changes to the coins are clamped and then announced through Raise.
 */
#include "events/money_box/model/money_box_storage.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace events {

const codec::Record<EventMoneyBoxStorageData>& EventMoneyBoxStorageCodec() {
  using Data = EventMoneyBoxStorageData;
  // Built on the first call and never deleted, so the reference stays valid even while other
  // statics are destroyed at exit. KeepOrder makes the order of the Field calls matter: a new
  // field's place here is its place in the saved text.
  static const auto& codec = *new auto(codec::Record<Data>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("IsStarted", &Data::IsStarted)
                                           .Field("AccumulatedMoney", &Data::AccumulatedMoney)
                                           .Field("IsPurchased", &Data::IsPurchased)
                                           .Field("PurchasedTime", &Data::PurchasedTime)
                                           .Field("FirstShowTime", &Data::FirstShowTime)
                                           .Field("FirstStartCount", &Data::FirstStartCount)
                                           .Field("StartedCohortId", &Data::StartedCohortId)
                                           .Field("LastAddedMoney", &Data::LastAddedMoney)
                                           .Field("LastShowedProgress", &Data::LastShowedProgress)
                                           .Field("EventDateId", &Data::EventDateId, codec::TextOrNull{})
                                           .Field("DebugCoinsMultiplier", &Data::DebugCoinsMultiplier)
                                           .Field("IsDebugStarted", &Data::IsDebugStarted)
                                           .Field("DebugMilestone1", &Data::DebugMilestone1)
                                           .Field("DebugMilestone2", &Data::DebugMilestone2));
  return codec;
}

bool ReadRecord(const std::string& text, EventMoneyBoxStorageData& out) {
  return codec::ReadInto(EventMoneyBoxStorageCodec(), text, out);
}

std::string WriteRecord(const EventMoneyBoxStorageData& record) {
  return EventMoneyBoxStorageCodec().WriteText(record);
}

void EventMoneyBoxStorage::AddAccumulatedMoney(std::int32_t value) {
  // The box holds an int: a sum beyond it would turn negative.
  const std::int64_t sum = static_cast<std::int64_t>(_data.AccumulatedMoney) + value;
  // With 2147483600 coins, adding 100 stores 2147483647; with 30 coins, adding -50 stores 0. The
  // milestone is not checked here: that cap belongs to TryAddMoney.
  _data.AccumulatedMoney = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
  Raise();
}

// The flag decides, not the time: ResetPurchase clears only IsPurchased and leaves the old ticks
// in the record.
std::optional<engine::DateTime> EventMoneyBoxStorage::GetPurchasedDate() const {
  if (!_data.IsPurchased) return std::nullopt;
  return engine::DateTime::FromTicks(_data.PurchasedTime);
}

// Edits the record directly without raising, so a repair alone neither notifies OnChange listeners
// nor reports a change to the save layer.
void EventMoneyBoxStorage::OnDataSet() {
  if (_data.AccumulatedMoney < 0) {
    engine::Log::Error("EventMoneyBoxStorage: AccumulatedMoney " + std::to_string(_data.AccumulatedMoney) +
                       " is below 0; the box is emptied and its cycle ended");
    _data.AccumulatedMoney = 0;
    _data.IsStarted = false;
    _data.FirstShowTime = 0;
  }
  // Compared as a number because an enum read from a save can hold a value that matches no
  // enumerator.
  const auto progress = static_cast<std::int32_t>(_data.LastShowedProgress);
  if (progress < 0 || progress > static_cast<std::int32_t>(EShowedProgressType::SecondMilestone)) {
    engine::Log::Error("EventMoneyBoxStorage: LastShowedProgress " + std::to_string(progress) +
                       " is no milestone window; no further milestone window shows in this cycle");
    _data.LastShowedProgress = EShowedProgressType::SecondMilestone;
  }
}

}  // namespace events
