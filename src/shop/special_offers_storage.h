#pragma once
// The saved record of the special offers (key "SpeciaOffersStateData") and its store.
// Least form: the running offers, the show history, the slot and offer-type cooldowns
// and the play time since the last offer; the debug replacements and the scheduler's
// operations arrive with the shop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shop/special_offers_state_storage.h"
#include "storage/data_storage.h"

namespace shop {

struct ShowData {
  std::int64_t ShowTime = 0;  // ticks of the offer's last start
  std::string OfferID;
  std::int32_t Slot = 0;  // the slot it last started in

  bool operator==(const ShowData&) const = default;
};

struct SpecialOfferSlotCooldownData {
  std::int32_t Slot = 0;
  std::int64_t NextOfferShowTime = 0;

  bool operator==(const SpecialOfferSlotCooldownData&) const = default;
};

struct SpecialOffersTypeCooldownData {
  storage::EOfferType OfferType = storage::EOfferType::None;
  std::int64_t NextShowOfferTime = 0;

  bool operator==(const SpecialOffersTypeCooldownData&) const = default;
};

struct SpeciaOffersStateData {
  std::vector<ShowData> History;  // one entry per offer id, in order of first start
  std::vector<SpecialOfferData> CurrentFullOffers;
  // Qualified: the member shares the entry type's name.
  std::vector<::shop::SpecialOfferSlotCooldownData> SpecialOfferSlotCooldownData;
  std::vector<SpecialOffersTypeCooldownData> SpecialOfferTypeCooldownData;
  std::int64_t ActivitySinceLastOffer = 0;

  bool operator==(const SpeciaOffersStateData&) const = default;
};

bool ReadRecord(const std::string& text, SpeciaOffersStateData& out);
std::string WriteRecord(const SpeciaOffersStateData& record);

class SpecialOffersStateStorage : public storage::DataStorage<SpeciaOffersStateData>,
                                  public ISpecialOffersStateStorage {
 public:
  static constexpr const char* StorageKey = "SpeciaOffersStateData";
  SpecialOffersStateStorage() : DataStorage(StorageKey) {}

  std::optional<std::string> GetLastOfferShown() const override;
  engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const override;
  const std::vector<SpecialOfferData>& GetStoredOffers() const override { return _data.CurrentFullOffers; }
  std::int32_t GetShowOfferCount(const std::string& offerID) const override;
  void ClearCurrentOffers() override;
  void ClearOffersCooldowns() override;
  void SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) override;
  std::int32_t GetOfferShowSlotNumber(const std::string& offerID) const override;
  void AddOrChangeOffer(const SpecialOfferData& offer) override;

  // The slot's entry, or the minimum time when none.
  engine::DateTime GetNextOfferShowTime(std::int32_t slot) const;
  engine::DateTime GetNextOfferTypeShowTime(storage::EOfferType offerType) const;
  void SetNextOfferTypeShowTime(storage::EOfferType offerType, engine::DateTime dateTime);
  // Updates the offer's show entry in place, or appends one.
  void RecordShowing(const std::string& offerID, std::int32_t slot, engine::DateTime time);

  void Dispose() override;
};

}  // namespace shop
