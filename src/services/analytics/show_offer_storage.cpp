/*
 * Converts the per-offer counters to and from saved text and keeps them in a list searched by
 * offer id. Reads and writes share one lookup, which adds a zero entry for an unknown id, so even
 * asking for a count can change the stored data.
 */
#include "services/analytics/show_offer_storage.h"

#include "engine/core/record_codec.h"

namespace services {

namespace {

// The list codec is built from the entry codec, so the entry codec comes first. Both are made on
// the first call and never freed, which keeps them usable during static destruction at exit.
const codec::Record<ShowOfferCountDataList>& ShowOfferCodec() {
  static const auto& entry = *new auto(codec::Record<OfferCountData>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("OfferName", &OfferCountData::OfferName)
                                           .Field("ShowCount", &OfferCountData::ShowCount)
                                           .Field("StartCount", &OfferCountData::StartCount));
  static const auto& codec = *new auto(codec::Record<ShowOfferCountDataList>(codec::Rules::Saved)
                                           .Field("OfferCountDataList", &ShowOfferCountDataList::OfferCountDataList,
                                                  codec::ListOf<OfferCountData>(entry)));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, ShowOfferCountDataList& out) {
  return codec::ReadInto(ShowOfferCodec(), text, out);
}

std::string WriteRecord(const ShowOfferCountDataList& record) { return ShowOfferCodec().WriteText(record); }

// The reference points into the vector, and adding another offer may move the entries, so use it
// at once and don't keep it.
OfferCountData& ShowOfferStorage::GetOrCreateOffer(const std::string& offerId) {
  for (auto& entry : _data.OfferCountDataList)
    if (entry.OfferName == offerId) return entry;
  _data.OfferCountDataList.push_back({offerId, 0, 0});
  Changed();
  return _data.OfferCountDataList.back();
}

void ShowOfferStorage::AddShowCount(const std::string& offerId, std::int32_t count) {
  GetOrCreateOffer(offerId).ShowCount += count;
  Changed();
}

void ShowOfferStorage::SetStartCount(const std::string& offerId, std::int32_t count) {
  GetOrCreateOffer(offerId).StartCount = count;
  Changed();
}

}  // namespace services
