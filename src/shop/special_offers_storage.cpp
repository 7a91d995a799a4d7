// Least form of the special offers' saved store: what the save patches change.
#include "shop/special_offers_storage.h"

#include <algorithm>

#include "engine/core/record_codec.h"

namespace shop {

namespace {

namespace offers_codec = engine::record_codec;

// The first call builds the codecs and later calls hand out the same one. The records are made
// with new and never deleted, so a save made while the program is exiting still finds them.
const offers_codec::Record<SpeciaOffersStateData>& SpecialOffersStateCodec() {
  using offers_codec::ListOf;
  using offers_codec::Record;
  constexpr auto kSaved = offers_codec::Rules::Saved;
  // The quoted names are given apart from the member pointers: a C++ member can be renamed freely,
  // while a changed string no longer matches records already saved.
  static const auto& show = *new auto(Record<ShowData>(kSaved)
                                          .Field("ShowTime", &ShowData::ShowTime)
                                          .Field("OfferID", &ShowData::OfferID, offers_codec::TextOrNull{})
                                          .Field("Slot", &ShowData::Slot));
  static const auto& offer = *new auto(Record<SpecialOfferData>(kSaved)
                                           .Field("OfferID", &SpecialOfferData::OfferID, offers_codec::TextOrNull{})
                                           .Field("OfferType", &SpecialOfferData::OfferType)
                                           .Field("PriceID", &SpecialOfferData::PriceID, offers_codec::TextOrNull{}));
  static const auto& slotCooldown =
      *new auto(Record<SpecialOfferSlotCooldownData>(kSaved)
                    .Field("Slot", &SpecialOfferSlotCooldownData::Slot)
                    .Field("NextOfferShowTime", &SpecialOfferSlotCooldownData::NextOfferShowTime));
  // The word order differs from the slot entry's: NextShowOfferTime here, NextOfferShowTime there.
  static const auto& typeCooldown =
      *new auto(Record<SpecialOffersTypeCooldownData>(kSaved)
                    .Field("OfferType", &SpecialOffersTypeCooldownData::OfferType)
                    .Field("NextShowOfferTime", &SpecialOffersTypeCooldownData::NextShowOfferTime));
  using Data = SpeciaOffersStateData;
  static const auto& codec =
      *new auto(Record<Data>(kSaved)
                    .Field("History", &Data::History, ListOf<ShowData>(show))
                    .Field("CurrentFullOffers", &Data::CurrentFullOffers, ListOf<SpecialOfferData>(offer))
                    .Field("SpecialOfferSlotCooldownData", &Data::SpecialOfferSlotCooldownData,
                           ListOf<SpecialOfferSlotCooldownData>(slotCooldown))
                    .Field("SpecialOfferTypeCooldownData", &Data::SpecialOfferTypeCooldownData,
                           ListOf<SpecialOffersTypeCooldownData>(typeCooldown))
                    .Field("ActivitySinceLastOffer", &Data::ActivitySinceLastOffer));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, SpeciaOffersStateData& out) {
  return offers_codec::ReadInto(SpecialOffersStateCodec(), text, out);
}

std::string WriteRecord(const SpeciaOffersStateData& record) { return SpecialOffersStateCodec().WriteText(record); }

// Goes by position, not by ShowTime. RecordShowing leaves a known id where it stands, so after
// showing A, B and then A again the answer is still B.
std::optional<std::string> SpecialOffersStateStorage::GetLastOfferShown() const {
  if (_data.History.empty()) return std::nullopt;
  return _data.History.back().OfferID;
}

engine::DateTime SpecialOffersStateStorage::GetLastTimeOfferShown(const std::string& offerID) const {
  for (const auto& entry : _data.History)
    if (entry.OfferID == offerID) return engine::DateTime::FromTicks(entry.ShowTime);
  return engine::DateTime::MinValue;
}

// A repeat show updates the existing entry, so this tells whether the offer was ever shown: three
// calls of RecordShowing for one new id still count 1.
std::int32_t SpecialOffersStateStorage::GetShowOfferCount(const std::string& offerID) const {
  return static_cast<std::int32_t>(std::count_if(_data.History.begin(), _data.History.end(),
                                                 [&offerID](const ShowData& e) { return e.OfferID == offerID; }));
}

void SpecialOffersStateStorage::ClearCurrentOffers() {
  _data.CurrentFullOffers.clear();
  // The list is already empty when the handlers run, and the event is raised even when there was
  // nothing to clear. Saving follows the handlers, the reverse of AddOrChangeOffer.
  OnOffersCleared.Raise();
  Changed();
}

void SpecialOffersStateStorage::ClearOffersCooldowns() {
  // Taken before the clearing, after which both lists are empty and the answer would be lost.
  const bool hadAny = !_data.SpecialOfferSlotCooldownData.empty() || !_data.SpecialOfferTypeCooldownData.empty();
  _data.SpecialOfferSlotCooldownData.clear();
  _data.SpecialOfferTypeCooldownData.clear();
  if (hadAny) Changed();
}

// A slot without an entry gives the earliest possible time, so a comparison with the present finds
// its cooldown over.
engine::DateTime SpecialOffersStateStorage::GetNextOfferShowTime(std::int32_t slot) const {
  for (const auto& entry : _data.SpecialOfferSlotCooldownData)
    if (entry.Slot == slot) return engine::DateTime::FromTicks(entry.NextOfferShowTime);
  return engine::DateTime::MinValue;
}

void SpecialOffersStateStorage::SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) {
  for (auto& entry : _data.SpecialOfferSlotCooldownData) {
    if (entry.Slot != slot) continue;
    if (entry.NextOfferShowTime == dateTime.Ticks()) return;
    entry.NextOfferShowTime = dateTime.Ticks();
    Changed();
    return;
  }
  // Reached only when no entry has this slot, which keeps one entry per slot. The braces fill the
  // members in declaration order.
  _data.SpecialOfferSlotCooldownData.push_back(SpecialOfferSlotCooldownData{slot, dateTime.Ticks()});
  Changed();
}

engine::DateTime SpecialOffersStateStorage::GetNextOfferTypeShowTime(storage::EOfferType offerType) const {
  for (const auto& entry : _data.SpecialOfferTypeCooldownData)
    if (entry.OfferType == offerType) return engine::DateTime::FromTicks(entry.NextShowOfferTime);
  return engine::DateTime::MinValue;
}

void SpecialOffersStateStorage::SetNextOfferTypeShowTime(storage::EOfferType offerType, engine::DateTime dateTime) {
  for (auto& entry : _data.SpecialOfferTypeCooldownData) {
    if (entry.OfferType != offerType) continue;
    // Setting the same time again ends here, without a save.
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
  // Not 0, because 0 is a slot number that an entry can hold.
  return -1;
}

void SpecialOffersStateStorage::RecordShowing(const std::string& offerID, std::int32_t slot, engine::DateTime time) {
  for (auto& entry : _data.History) {
    if (entry.OfferID != offerID) continue;
    // Only the time and the slot change; moving the entry to the end would alter the order
    // GetLastOfferShown reads.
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
  // Erasing and appending moves a changed offer to the end: with A and B running, a new A gives B,
  // A. Iterators into GetStoredOffers do not survive this.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&offer](const SpecialOfferData& e) { return e.OfferID == offer.OfferID; }),
             list.end());
  list.push_back(offer);
  Changed();
  // Raised once the list holds the offer and Changed has run. Handlers get the local copy, which
  // stays valid even if one of them changes the list.
  OnOfferChange.Raise(offer);
}

// The events belong to the interface, not to DataStorage, so they are cleared here before the base
// disposes of its own part.
void SpecialOffersStateStorage::Dispose() {
  OnOffersCleared.Clear();
  OnOfferChange.Clear();
  DataStorage::Dispose();
}

}  // namespace shop
