// Least form of the special offers' saved store: what the save patches change.
#include "shop/special_offers_storage.h"

#include <algorithm>

#include "storage/record_json_extra.h"
#include "storage/record_json_lists.h"

namespace shop {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;
using storage::record_json::ReadListMember;
using storage::record_json::WriteList;

namespace {

bool ReadShow(const json& value, ShowData& out) {
  return rj::ReadMember(value, "ShowTime", out.ShowTime) && extra::ReadStringMember(value, "OfferID", out.OfferID) &&
         rj::ReadMember(value, "Slot", out.Slot);
}

bool ReadOffer(const json& value, SpecialOfferData& out) {
  return extra::ReadStringMember(value, "OfferID", out.OfferID) &&
         extra::ReadEnumMember(value, "OfferType", out.OfferType) &&
         extra::ReadStringMember(value, "PriceID", out.PriceID);
}

bool ReadSlotCooldown(const json& value, SpecialOfferSlotCooldownData& out) {
  return rj::ReadMember(value, "Slot", out.Slot) && rj::ReadMember(value, "NextOfferShowTime", out.NextOfferShowTime);
}

bool ReadTypeCooldown(const json& value, SpecialOffersTypeCooldownData& out) {
  return extra::ReadEnumMember(value, "OfferType", out.OfferType) &&
         rj::ReadMember(value, "NextShowOfferTime", out.NextShowOfferTime);
}

}  // namespace

bool ReadRecord(const std::string& text, SpeciaOffersStateData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  SpeciaOffersStateData record;
  if (!ReadListMember(*object, "History", record.History, ReadShow) ||
      !ReadListMember(*object, "CurrentFullOffers", record.CurrentFullOffers, ReadOffer) ||
      !ReadListMember(*object, "SpecialOfferSlotCooldownData", record.SpecialOfferSlotCooldownData, ReadSlotCooldown) ||
      !ReadListMember(*object, "SpecialOfferTypeCooldownData", record.SpecialOfferTypeCooldownData, ReadTypeCooldown) ||
      !rj::ReadMember(*object, "ActivitySinceLastOffer", record.ActivitySinceLastOffer))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const SpeciaOffersStateData& record) {
  return json{{"History",
               WriteList(record.History,
                         [](const ShowData& entry) {
                           return json{{"ShowTime", entry.ShowTime}, {"OfferID", entry.OfferID}, {"Slot", entry.Slot}};
                         })},
              {"CurrentFullOffers", WriteList(record.CurrentFullOffers,
                                              [](const SpecialOfferData& offer) {
                                                return json{{"OfferID", offer.OfferID},
                                                            {"OfferType", static_cast<std::int32_t>(offer.OfferType)},
                                                            {"PriceID", offer.PriceID}};
                                              })},
              {"SpecialOfferSlotCooldownData",
               WriteList(record.SpecialOfferSlotCooldownData,
                         [](const SpecialOfferSlotCooldownData& entry) {
                           return json{{"Slot", entry.Slot}, {"NextOfferShowTime", entry.NextOfferShowTime}};
                         })},
              {"SpecialOfferTypeCooldownData", WriteList(record.SpecialOfferTypeCooldownData,
                                                         [](const SpecialOffersTypeCooldownData& entry) {
                                                           return json{{"OfferType",
                                                                        static_cast<std::int32_t>(entry.OfferType)},
                                                                       {"NextShowOfferTime", entry.NextShowOfferTime}};
                                                         })},
              {"ActivitySinceLastOffer", record.ActivitySinceLastOffer}}
      .dump();
}

std::optional<std::string> SpecialOffersStateStorage::GetLastOfferShown() const {
  if (_data.History.empty()) return std::nullopt;
  return _data.History.back().OfferID;
}

engine::DateTime SpecialOffersStateStorage::GetLastTimeOfferShown(const std::string& offerID) const {
  for (const auto& entry : _data.History)
    if (entry.OfferID == offerID) return engine::DateTime::FromTicks(entry.ShowTime);
  return engine::DateTime::MinValue;
}

std::int32_t SpecialOffersStateStorage::GetShowOfferCount(const std::string& offerID) const {
  return static_cast<std::int32_t>(std::count_if(_data.History.begin(), _data.History.end(),
                                                 [&offerID](const ShowData& e) { return e.OfferID == offerID; }));
}

void SpecialOffersStateStorage::ClearCurrentOffers() {
  _data.CurrentFullOffers.clear();
  OnOffersCleared.Raise();
  Changed();
}

void SpecialOffersStateStorage::ClearOffersCooldowns() {
  const bool hadAny = !_data.SpecialOfferSlotCooldownData.empty() || !_data.SpecialOfferTypeCooldownData.empty();
  _data.SpecialOfferSlotCooldownData.clear();
  _data.SpecialOfferTypeCooldownData.clear();
  if (hadAny) Changed();
}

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
  return -1;
}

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
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&offer](const SpecialOfferData& e) { return e.OfferID == offer.OfferID; }),
             list.end());
  list.push_back(offer);
  Changed();
  OnOfferChange.Raise(offer);
}

void SpecialOffersStateStorage::Dispose() {
  OnOffersCleared.Clear();
  OnOfferChange.Clear();
  DataStorage::Dispose();
}

}  // namespace shop
