#pragma once
// Per offer id, how often the special-offer window showed it and how often it started
// since it was last bought; saved under "MetaShowOfferStorageData".

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/analytics/show_offer_counts.h"
#include "storage/data_storage.h"

namespace services {

struct OfferCountData {
  std::string OfferName;
  std::int32_t ShowCount = 0;
  std::int32_t StartCount = 0;
  bool operator==(const OfferCountData&) const = default;
};

struct ShowOfferCountDataList {
  // One entry per offer id ever counted, in order of first use.
  std::vector<OfferCountData> OfferCountDataList;
  bool operator==(const ShowOfferCountDataList&) const = default;
};

bool ReadRecord(const std::string& text, ShowOfferCountDataList& out);
std::string WriteRecord(const ShowOfferCountDataList& record);

class ShowOfferStorage : public storage::DataStorage<ShowOfferCountDataList>, public contracts::IShowOfferStorage {
 public:
  static constexpr const char* StorageKey = "MetaShowOfferStorageData";
  ShowOfferStorage() : DataStorage(StorageKey) {}

  std::int32_t GetShowCount(const std::string& offerId) override { return GetOrCreateOffer(offerId).ShowCount; }
  void AddShowCount(const std::string& offerId, std::int32_t count) override;
  std::int32_t GetStartCount(const std::string& offerId) override { return GetOrCreateOffer(offerId).StartCount; }
  void SetStartCount(const std::string& offerId, std::int32_t count) override;
  void Dispose() override { OnDataChanged.Clear(); }

 private:
  OfferCountData& GetOrCreateOffer(const std::string& offerId);
};

}  // namespace services
