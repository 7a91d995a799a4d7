/*
 * Holds the special offers' saved record in memory, answers queries from it and maps it to and
 * from text. Setters edit the record and call Changed(), which saves it; several return early when
 * nothing would differ. Lists are searched from the front by id, slot or type, which works because
 * the writers keep one entry per key. Changes to the running copies also raise an event, so
 * listeners can follow them.
 */
#include "shop/special_offers/special_offers_state.h"

#include <algorithm>

#include "engine/core/record_codec.h"
#include "shop/special_offers/special_offer_codec.h"

namespace shop {

namespace {

// Each codec is built once, on the first call, and never destroyed, so it stays usable during
// program exit. The quoted names are the keys in the saved text: a member may be renamed, but a
// changed key no longer matches existing saves.
const codec::Record<SpeciaOffersStateData>& SpecialOffersStateCodec() {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kSaved = codec::Rules::Saved;
  static const auto& show = *new auto(Record<ShowData>(kSaved)
                                          .Field("ShowTime", &ShowData::ShowTime)
                                          .Field("OfferID", &ShowData::OfferID, codec::TextOrNull{})
                                          .Field("Slot", &ShowData::Slot));
  const auto& offer = SavedSpecialOfferCodec();
  static const auto& debug = *new auto(Record<DebugStateData>(kSaved)
                                           .Field("IsAvgDebugged", &DebugStateData::IsAvgDebugged)
                                           .Field("IsMaxDebugged", &DebugStateData::IsMaxDebugged)
                                           .Field("IsActivityDebugged", &DebugStateData::IsActivityDebugged));
  static const auto& slotCooldown =
      *new auto(Record<SpecialOfferSlotCooldownData>(kSaved)
                    .Field("Slot", &SpecialOfferSlotCooldownData::Slot)
                    .Field("NextOfferShowTime", &SpecialOfferSlotCooldownData::NextOfferShowTime));
  static const auto& typeCooldown =
      *new auto(Record<SpecialOffersTypeCooldownData>(kSaved)
                    .Field("OfferType", &SpecialOffersTypeCooldownData::OfferType)
                    .Field("NextShowOfferTime", &SpecialOffersTypeCooldownData::NextShowOfferTime));
  using Data = SpeciaOffersStateData;
  // The record codecs for the entries are built above because this one refers to them. A text with
  // DebugState absent or null gives all three flags as false.
  static const auto& codec =
      *new auto(Record<Data>(kSaved)
                    .Field("History", &Data::History, ListOf<ShowData>(show))
                    .Field("CurrentFullOffers", &Data::CurrentFullOffers, ListOf<SpecialOfferData>(offer))
                    .Field("SpecialOfferSlotCooldownData", &Data::SpecialOfferSlotCooldownData,
                           ListOf<SpecialOfferSlotCooldownData>(slotCooldown))
                    .Field("SpecialOfferTypeCooldownData", &Data::SpecialOfferTypeCooldownData,
                           ListOf<SpecialOffersTypeCooldownData>(typeCooldown))
                    .Field("ActivitySinceLastOffer", &Data::ActivitySinceLastOffer)
                    .Field("DebugState", &Data::DebugState, debug)
                    .WhenAbsentOrNull([](Data& d) { d.DebugState = DebugStateData{}; })
                    .Field("DebugAvgCheck", &Data::DebugAvgCheck)
                    .Field("DebugMaxCheck", &Data::DebugMaxCheck)
                    .Field("DebugActivityInMinutes", &Data::DebugActivityInMinutes));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, SpeciaOffersStateData& out) {
  return codec::ReadInto(SpecialOffersStateCodec(), text, out);
}

std::string WriteRecord(const SpeciaOffersStateData& record) { return SpecialOffersStateCodec().WriteText(record); }

std::optional<std::string> SpecialOffersStateStorage::GetLastOfferShown() const {
  // The order is that of first shows, since RecordShowing never moves an entry: after A, B and A
  // again, the answer is B.
  if (_data.History.empty()) return std::nullopt;
  return _data.History.back().OfferID;
}

engine::DateTime SpecialOffersStateStorage::GetLastTimeOfferShown(const std::string& offerID) const {
  for (const auto& entry : _data.History)
    if (entry.OfferID == offerID) return engine::DateTime::FromTicks(entry.ShowTime);
  return engine::DateTime::MinValue;
}

// Repeat shows do not add up: an offer started five times still counts 1.
std::int32_t SpecialOffersStateStorage::GetShowOfferCount(const std::string& offerID) const {
  return static_cast<std::int32_t>(std::count_if(_data.History.begin(), _data.History.end(),
                                                 [&offerID](const ShowData& e) { return e.OfferID == offerID; }));
}

void SpecialOffersStateStorage::ClearCurrentOffers() {
  _data.CurrentFullOffers.clear();
  // Raised before the save, with the list already empty. The history and cooldowns are kept.
  OnOffersCleared.Raise();
  Changed();
}

void SpecialOffersStateStorage::ClearOffersCooldowns() {
  // Must be read before the lists are emptied, or the save would never happen.
  const bool hadAny = !_data.SpecialOfferSlotCooldownData.empty() || !_data.SpecialOfferTypeCooldownData.empty();
  _data.SpecialOfferSlotCooldownData.clear();
  _data.SpecialOfferTypeCooldownData.clear();
  if (hadAny) Changed();
}

// With no entry the result is the minimum time, so a slot never used compares as already open.
engine::DateTime SpecialOffersStateStorage::GetNextOfferShowTime(std::int32_t slot) const {
  for (const auto& entry : _data.SpecialOfferSlotCooldownData)
    if (entry.Slot == slot) return engine::DateTime::FromTicks(entry.NextOfferShowTime);
  return engine::DateTime::MinValue;
}

void SpecialOffersStateStorage::SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) {
  for (auto& entry : _data.SpecialOfferSlotCooldownData) {
    if (entry.Slot != slot) continue;
    // With 500 ticks stored for slot 0, setting 500 returns without a save, setting 800 rewrites
    // the entry, and a first time for slot 1 appends one.
    if (entry.NextOfferShowTime == dateTime.Ticks()) return;
    entry.NextOfferShowTime = dateTime.Ticks();
    Changed();
    return;
  }
  _data.SpecialOfferSlotCooldownData.push_back(SpecialOfferSlotCooldownData{slot, dateTime.Ticks()});
  Changed();
}

engine::DateTime SpecialOffersStateStorage::GetNextOfferTypeShowTime(EOfferType offerType) const {
  for (const auto& entry : _data.SpecialOfferTypeCooldownData)
    if (entry.OfferType == offerType) return engine::DateTime::FromTicks(entry.NextShowOfferTime);
  return engine::DateTime::MinValue;
}

// Works as the slot version does, but keyed by offer type; the two cooldown lists do not affect
// each other.
void SpecialOffersStateStorage::SetNextOfferTypeShowTime(EOfferType offerType, engine::DateTime dateTime) {
  for (auto& entry : _data.SpecialOfferTypeCooldownData) {
    if (entry.OfferType != offerType) continue;
    if (entry.NextShowOfferTime == dateTime.Ticks()) return;
    entry.NextShowOfferTime = dateTime.Ticks();
    Changed();
    return;
  }
  _data.SpecialOfferTypeCooldownData.push_back(SpecialOffersTypeCooldownData{offerType, dateTime.Ticks()});
  Changed();
}

std::int32_t SpecialOffersStateStorage::GetOfferShowSlotNumber(const std::string& offerID) const {
  for (const auto& entry : _data.History)
    if (entry.OfferID == offerID) return entry.Slot;
  // Slot 0 is a real slot, so "never shown" needs a value outside the slot numbers.
  return -1;
}

// Overwrites the time and slot in place. An offer moved from slot 0 to slot 1 therefore no longer
// counts in GetLastTimeSlotUsed(0).
void SpecialOffersStateStorage::RecordShowing(const std::string& offerID, std::int32_t slot, engine::DateTime time) {
  for (auto& entry : _data.History) {
    if (entry.OfferID != offerID) continue;
    entry.ShowTime = time.Ticks();
    entry.Slot = slot;
    Changed();
    return;
  }
  _data.History.push_back(ShowData{time.Ticks(), offerID, slot});
  Changed();
}

void SpecialOffersStateStorage::AddOrChangeOffer(const SpecialOfferData& given) {
  // A copy: the caller may hand in one of the running copies themselves.
  const SpecialOfferData offer = given;
  auto& list = _data.CurrentFullOffers;
  // Dropping the old copy first keeps one running copy per OfferID, which RemoveOffer and
  // FindStoredOffer rely on when they stop at the first match.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&offer](const SpecialOfferData& e) { return e.OfferID == offer.OfferID; }),
             list.end());
  // Going last matters to readers that walk the list backwards, as the scheduler does at start:
  // they meet this offer first.
  list.push_back(offer);
  Changed();
  OnOfferChange.Raise(offer);
}

void SpecialOffersStateStorage::RemoveOffer(const SpecialOfferData& given) {
  auto& list = _data.CurrentFullOffers;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&given](const SpecialOfferData& e) { return e.OfferID == given.OfferID; });
  if (it == list.end()) return;
  // The caller may hand in the running copy itself, which the erase destroys.
  const SpecialOfferData offer = *it;
  list.erase(it);
  Changed();
  // Handlers get the stored copy, not the argument, which had to match only by OfferID and may
  // differ in other fields.
  OnOfferChange.Raise(offer);
}

// The pointer leads into the vector, so adding, removing or clearing running offers can invalidate
// it. Use it at once and do not keep it.
SpecialOfferData* SpecialOffersStateStorage::FindStoredOffer(const std::string& offerID) {
  for (auto& offer : _data.CurrentFullOffers)
    if (offer.OfferID == offerID) return &offer;
  return nullptr;
}

engine::DateTime SpecialOffersStateStorage::GetLastTimeSlotUsed(std::int32_t slot) const {
  // The largest time is searched for because history order is not time order: with A at 900 and B
  // at 400, both in slot 0, the answer is 900 although B stands last. A slot without entries gives
  // 0 ticks.
  std::int64_t latest = 0;
  for (const auto& entry : _data.History)
    if (entry.Slot == slot) latest = std::max(latest, entry.ShowTime);
  return engine::DateTime::FromTicks(latest);
}

void SpecialOffersStateStorage::SetActivitySinceLastOffer(std::int64_t ticks) {
  // An equal value skips the save of the whole record.
  if (_data.ActivitySinceLastOffer == ticks) return;
  _data.ActivitySinceLastOffer = ticks;
  Changed();
}

// Clears only the three flags; the replacement numbers themselves stay in the record.
void SpecialOffersStateStorage::ResetDebugState() {
  _data.DebugState = DebugStateData{};
  Changed();
}

// Value and flag change together under one save. The value is stored even when isDebugged is
// false.
void SpecialOffersStateStorage::SetDebugAvgCheck(float value, bool isDebugged) {
  _data.DebugAvgCheck = value;
  _data.DebugState.IsAvgDebugged = isDebugged;
  Changed();
}

void SpecialOffersStateStorage::SetDebugMaxCheck(float value, bool isDebugged) {
  _data.DebugMaxCheck = value;
  _data.DebugState.IsMaxDebugged = isDebugged;
  Changed();
}

// Kept in whole minutes, whereas ActivitySinceLastOffer is in ticks; nothing is converted here.
void SpecialOffersStateStorage::SetDebugActivityInMinutes(std::int32_t value, bool isDebugged) {
  _data.DebugActivityInMinutes = value;
  _data.DebugState.IsActivityDebugged = isDebugged;
  Changed();
}

void SpecialOffersStateStorage::Dispose() {
  OnOffersCleared.Clear();
  OnOfferChange.Clear();
  // The base class name is required: a plain Dispose() would call this method again without end.
  DataStorage::Dispose();
}

}  // namespace shop
