#pragma once
// The saved state of the special offers (key "SpeciaOffersStateData"): the offers now
// running (full copies), the show history (one entry per offer id, updated in place
// when shown again), when each slot and each offer type may start an offer again, the
// play time since the last offer and the tester's replacements of the purchase and
// activity values. Every change saves the whole record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "shop/special_offers/special_offer_records.h"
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
  EOfferType OfferType = EOfferType::None;
  std::int64_t NextShowOfferTime = 0;

  bool operator==(const SpecialOffersTypeCooldownData&) const = default;
};

struct DebugStateData {
  bool IsAvgDebugged = false;
  bool IsMaxDebugged = false;
  bool IsActivityDebugged = false;

  bool operator==(const DebugStateData&) const = default;
};

struct SpeciaOffersStateData {
  std::vector<ShowData> History;  // one entry per offer id, in order of first start
  std::vector<SpecialOfferData> CurrentFullOffers;
  // Qualified: the member shares the entry type's name.
  std::vector<::shop::SpecialOfferSlotCooldownData> SpecialOfferSlotCooldownData;
  std::vector<SpecialOffersTypeCooldownData> SpecialOfferTypeCooldownData;
  std::int64_t ActivitySinceLastOffer = 0;  // ticks of foreground play since the last offer ended
  DebugStateData DebugState;
  float DebugAvgCheck = 0.0f;
  float DebugMaxCheck = 0.0f;
  std::int32_t DebugActivityInMinutes = 0;

  bool operator==(const SpeciaOffersStateData&) const = default;
};

bool ReadRecord(const std::string& text, SpeciaOffersStateData& out);
std::string WriteRecord(const SpeciaOffersStateData& record);

class ISpecialOffersStateStorage {
 public:
  virtual ~ISpecialOffersStateStorage() = default;
  // After a running copy was added, replaced or removed.
  engine::Event<const SpecialOfferData&> OnOfferChange;
  engine::Event<> OnOffersCleared;

  // The slot's entry, or DateTime::MinValue when none.
  virtual engine::DateTime GetNextOfferShowTime(std::int32_t slot) const = 0;
  virtual engine::DateTime GetNextOfferTypeShowTime(EOfferType offerType) const = 0;
  // An unchanged time changes nothing; a missing entry is added.
  virtual void SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) = 0;
  virtual void SetNextOfferTypeShowTime(EOfferType offerType, engine::DateTime dateTime) = 0;
  // The latest show of that id; DateTime::MinValue when it has no entry.
  virtual engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const = 0;
  // The latest show among the entries of that slot, or DateTime::MinValue.
  virtual engine::DateTime GetLastTimeSlotUsed(std::int32_t slot) const = 0;
  // The id of the last entry of the show history (the offer first shown most
  // recently), or none when the history is empty.
  virtual std::optional<std::string> GetLastOfferShown() const = 0;
  // Updates the offer's show entry in place, or appends one.
  virtual void RecordShowing(const std::string& offerID, std::int32_t slot, engine::DateTime time) = 0;
  // The slot the offer was last shown in, or -1 when never shown.
  virtual std::int32_t GetOfferShowSlotNumber(const std::string& offerID) const = 0;
  // The running copies themselves.
  virtual const std::vector<SpecialOfferData>& GetStoredOffers() const = 0;
  virtual std::int64_t GetActivityTicksSinceLastOffer() const = 0;
  virtual void SetActivitySinceLastOffer(std::int64_t ticks) = 0;
  // Show-history entries of that id: 0 or 1.
  virtual std::int32_t GetShowOfferCount(const std::string& offerID) const = 0;

  virtual void ResetDebugState() = 0;
  virtual const DebugStateData& GetDebugState() const = 0;
  virtual void SetDebugAvgCheck(float value, bool isDebugged) = 0;
  virtual float GetDebugAvgCheck() const = 0;
  virtual void SetDebugMaxCheck(float value, bool isDebugged) = 0;
  virtual float GetDebugMaxCheck() const = 0;
  virtual void SetDebugActivityInMinutes(std::int32_t value, bool isDebugged) = 0;
  virtual std::int32_t GetDebugActivityInMinutes() const = 0;
  virtual const std::vector<SpecialOfferSlotCooldownData>& GetDebugSlotCooldown() const = 0;

  // Empties the running copies, raises OnOffersCleared and saves (also when empty).
  virtual void ClearCurrentOffers() = 0;
  // Replaces the running copy of the same OfferID (the new one goes last) or adds it;
  // saves and raises OnOfferChange.
  virtual void AddOrChangeOffer(const SpecialOfferData& offer) = 0;
  // Removes the running copy of the same OfferID; saves and raises OnOfferChange.
  // Nothing at all when none runs.
  virtual void RemoveOffer(const SpecialOfferData& offer) = 0;
  // Empties the slot and type cooldowns; saves when either was not empty.
  virtual void ClearOffersCooldowns() = 0;
  // The running copy of that id, for the writers that clear its block-close flag;
  // nullptr when none runs. Saves nothing by itself: call SaveChanged after writing.
  virtual SpecialOfferData* FindStoredOffer(const std::string& offerID) = 0;
  virtual void SaveChanged() = 0;
};

class SpecialOffersStateStorage : public storage::DataStorage<SpeciaOffersStateData>,
                                  public ISpecialOffersStateStorage {
 public:
  static constexpr const char* StorageKey = "SpeciaOffersStateData";
  SpecialOffersStateStorage() : DataStorage(StorageKey) {}

  engine::DateTime GetNextOfferShowTime(std::int32_t slot) const override;
  engine::DateTime GetNextOfferTypeShowTime(EOfferType offerType) const override;
  void SetNextOfferShowTime(std::int32_t slot, engine::DateTime dateTime) override;
  void SetNextOfferTypeShowTime(EOfferType offerType, engine::DateTime dateTime) override;
  engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const override;
  engine::DateTime GetLastTimeSlotUsed(std::int32_t slot) const override;
  std::optional<std::string> GetLastOfferShown() const override;
  void RecordShowing(const std::string& offerID, std::int32_t slot, engine::DateTime time) override;
  std::int32_t GetOfferShowSlotNumber(const std::string& offerID) const override;
  const std::vector<SpecialOfferData>& GetStoredOffers() const override { return _data.CurrentFullOffers; }
  std::int64_t GetActivityTicksSinceLastOffer() const override { return _data.ActivitySinceLastOffer; }
  void SetActivitySinceLastOffer(std::int64_t ticks) override;
  std::int32_t GetShowOfferCount(const std::string& offerID) const override;

  void ResetDebugState() override;
  const DebugStateData& GetDebugState() const override { return _data.DebugState; }
  void SetDebugAvgCheck(float value, bool isDebugged) override;
  float GetDebugAvgCheck() const override { return _data.DebugAvgCheck; }
  void SetDebugMaxCheck(float value, bool isDebugged) override;
  float GetDebugMaxCheck() const override { return _data.DebugMaxCheck; }
  void SetDebugActivityInMinutes(std::int32_t value, bool isDebugged) override;
  std::int32_t GetDebugActivityInMinutes() const override { return _data.DebugActivityInMinutes; }
  const std::vector<SpecialOfferSlotCooldownData>& GetDebugSlotCooldown() const override {
    return _data.SpecialOfferSlotCooldownData;
  }

  void ClearCurrentOffers() override;
  void AddOrChangeOffer(const SpecialOfferData& offer) override;
  void RemoveOffer(const SpecialOfferData& offer) override;
  void ClearOffersCooldowns() override;
  SpecialOfferData* FindStoredOffer(const std::string& offerID) override;
  void SaveChanged() override { Changed(); }

  void Dispose() override;
};

}  // namespace shop
