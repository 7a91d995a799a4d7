/*
 * Keeps a saved end time for each infinite booster and derives the rest from it. A grant reads the
 * end, moves it later and writes it back; the time provider subtracts the current time from that
 * same end. Nothing here counts down or removes an entry: a booster stops when the clock reaches
 * its end.
 */
#include "economy/lives/infinite_pre_boosts.h"

#include "engine/core/record_codec.h"

namespace economy {

namespace {

// Both codecs are built once, on the first call, and never destroyed, so they stay usable while
// other static objects are torn down at exit. The entry codec comes first because the outer list
// field is made from it.
const codec::Record<InfinitePreBoostStorageData>& InfinitePreBoostCodec() {
  static const auto& entry = *new auto(codec::Record<InfinitePreBoostData>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("CurrencyType", &InfinitePreBoostData::CurrencyType)
                                           .Field("EndTime", &InfinitePreBoostData::EndTime, codec::Time()));
  static const auto& codec = *new auto(codec::Record<InfinitePreBoostStorageData>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("InfinitePreBoosts", &InfinitePreBoostStorageData::InfinitePreBoosts,
                                                  codec::ListOf<InfinitePreBoostData>(entry)));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, InfinitePreBoostStorageData& out) {
  return codec::ReadInto(InfinitePreBoostCodec(), text, out);
}

std::string WriteRecord(const InfinitePreBoostStorageData& record) { return InfinitePreBoostCodec().WriteText(record); }

engine::DateTime InfinitePreBoostStorage::GetEndTime(ECurrencyType currencyType) const {
  // Takes the first match, which is also the entry SetEndTime updates, so a duplicate later in the
  // list has no effect.
  for (const auto& entry : _data.InfinitePreBoosts)
    if (entry.CurrencyType == currencyType) return engine::DateTime::FromTicks(entry.EndTime);
  return engine::DateTime::MinValue;
}

void InfinitePreBoostStorage::SetEndTime(ECurrencyType currencyType, engine::DateTime dateTime) {
  for (auto& entry : _data.InfinitePreBoosts) {
    if (entry.CurrencyType != currencyType) continue;
    if (entry.EndTime == dateTime.Ticks()) return;
    entry.EndTime = dateTime.Ticks();
    Changed();
    return;
  }
  _data.InfinitePreBoosts.push_back({currencyType, dateTime.Ticks()});
  Changed();
}

ECurrencyType TryReplaceToInfiniteVariant(ECurrencyType currencyType) {
  switch (currencyType) {
    case ECurrencyType::PreBoost1: return ECurrencyType::InfinitePreBoost1;
    case ECurrencyType::PreBoost2: return ECurrencyType::InfinitePreBoost2;
    case ECurrencyType::PreBoost3: return ECurrencyType::InfinitePreBoost3;
    default: return currencyType;
  }
}

void AbstractInfinitePreBoostObtainBehaviour::ExecuteObtain(const CurrencyItemData& itemData, std::function<void()>) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  const engine::DateTime end = _storage.GetEndTime(CurrencyType());
  // With 10 minutes left, a grant of 30 ends 40 minutes from now; with an expired or absent entry
  // it ends 30 minutes from now.
  const engine::DateTime start = now < end ? end : now;
  _storage.SetEndTime(CurrencyType(), start.AddTicks(static_cast<std::int64_t>(itemData.IntField()) *
                                                     engine::TimeSpan::TicksPerMinute));
}

std::string AbstractInfinitePreBoostObtainBehaviour::GetFormattedData(const CurrencyItemData& itemData) {
  return _currencyToViewFormatter.GetFormattedAmount(*this, itemData.IntField());
}

bool InfiniteBoosterTimeProvider::TryGetInfinityTime(ECurrencyType currencyType, engine::TimeSpan& time) {
  // Without an entry the end is the minimum date, so the difference is negative and the booster
  // counts as not running. Exactly at the end it is zero, which also means not running.
  time = _storage.GetEndTime(TryReplaceToInfiniteVariant(currencyType)) - _timeFacade.GetCurrentTime();
  return time > engine::TimeSpan::Zero;
}

bool InfiniteBoosterTimeProvider::IsAnyInfinite(std::map<ECurrencyType, engine::TimeSpan>& infinitesNow) {
  // Entries left from an earlier call would otherwise make the final check report a booster that
  // has ended.
  infinitesNow.clear();
  for (const ECurrencyType type : _infinityPreBoosts) {
    engine::TimeSpan left;
    if (TryGetInfinityTime(type, left)) infinitesNow[type] = left;
  }
  return !infinitesNow.empty();
}

bool InfiniteBoosterTimeProvider::TryGetInfinityFormattedTime(ECurrencyType currencyType, std::string& time) {
  engine::TimeSpan left;
  const bool running = TryGetInfinityTime(currencyType, left);
  time = _timeFacade.GetDHMFormattedTime(left);
  return running;
}

}  // namespace economy
