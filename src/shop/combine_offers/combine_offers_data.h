#pragma once
// A combine offer: several parts sold side by side for a limited time, each a bundle of
// goods with its own store price (or free), bought in a fixed order where the offer says
// so. This file holds the records the other combine-offer files share: the
// configuration (CombineOffers), its provider, the saved state ("CombineOffersStorage")
// and the flag of this run. All of them live in the project scope.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"
#include "storage/offer_type.h"

namespace shop {

// Keys are the field names, leading underscore included; enumerations are numbers.
struct PartOfferData {
  std::int32_t _offerCombineSlot = 0;  // place in the buying order, from 1
  std::string _offerID;                // game product id: purchase history, analytics
  std::string _priceID;                // store product id; empty: a free part
  storage::EOfferType _offerType = storage::EOfferType::None;
  std::int32_t _discount = 0;  // percent, shown as it stands
  std::vector<economy::CurrencyItemData> _items;

  std::int32_t OfferCombineSlot() const { return _offerCombineSlot; }
  const std::string& OfferID() const { return _offerID; }
  const std::string& PriceID() const { return _priceID; }
  storage::EOfferType OfferType() const { return _offerType; }
  std::int32_t Discount() const { return _discount; }
  const std::vector<economy::CurrencyItemData>& Items() const { return _items; }
  bool IsFree() const { return _priceID.empty(); }

  bool operator==(const PartOfferData&) const = default;
};

struct CombineOfferData {
  config::ConditionDataList _conditionDatas;
  std::string _combineOfferID;
  std::string _combineOfferName;  // localization key of the window's header
  std::int32_t _priority = 0;
  std::int32_t _durationH = 0;
  std::int32_t _slot = 0;  // carried; nothing reads it
  std::int32_t _cooldownNonBuyH = 0;
  std::int32_t _cooldownBuyH = 0;
  std::int32_t _consistentOffers = 0;  // not 0: parts are bought in slot order
  std::vector<PartOfferData> _partOfferDatas;

  const config::ConditionDataList& ConditionDatas() const { return _conditionDatas; }
  const std::string& CombineOfferID() const { return _combineOfferID; }
  const std::string& CombineOfferName() const { return _combineOfferName; }
  std::int32_t Priority() const { return _priority; }
  std::int32_t DurationH() const { return _durationH; }
  std::int32_t Slot() const { return _slot; }
  std::int32_t CooldownNonBuyH() const { return _cooldownNonBuyH; }
  std::int32_t CooldownBuyH() const { return _cooldownBuyH; }
  std::int32_t ConsistentOffers() const { return _consistentOffers; }
  const std::vector<PartOfferData>& PartOfferDatas() const { return _partOfferDatas; }

  bool operator==(const CombineOfferData&) const = default;
};

// Configuration CombineOffers (49). Missing lists read as empty.
struct CombineOffersData {
  std::vector<CombineOfferData> _combineOffersData;

  const std::vector<CombineOfferData>& CombineOffers() const { return _combineOffersData; }
};
engine::Result<void> ReadConfig(const std::string& text, CombineOffersData& out);

// Saved under "CombineOffersStorage"; times are ticks.
struct CombineOffersStorageData {
  std::int64_t CurrentOfferFinishTime = 0;
  // The running offer as it started (configuration changes do not reach it); null when
  // none runs.
  std::shared_ptr<CombineOfferData> CurrentOfferStoredData;
  std::vector<std::int32_t> PurchasedSlots;  // in purchase order, each once
  std::int64_t SlotAvailableTime = 0;        // a new offer may start after it
  std::int32_t OfferShowCount = 0;

  bool operator==(const CombineOffersStorageData& other) const;
};
bool ReadRecord(const std::string& text, CombineOffersStorageData& out);
std::string WriteRecord(const CombineOffersStorageData& record);

class ICombineOffersDataProvider {
 public:
  virtual ~ICombineOffersDataProvider() = default;
  virtual const CombineOffersData& GetData() const = 0;
};

// Reads the configuration once a run, when configuration may be read; without a
// readable record no combine offer is configured (logged).
class CombineOffersDataProvider : public ICombineOffersDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit CombineOffersDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  const CombineOffersData& GetData() const override { return _data; }

 private:
  config::IConfigDatabase& _configDatabase;
  CombineOffersData _data;
};

class ICombineOffersStorage {
 public:
  virtual ~ICombineOffersStorage() = default;
  virtual engine::DateTime CurrentOfferFinishTime() const = 0;
  // The record object stays the same until another offer is set or the data replaced.
  virtual const std::shared_ptr<CombineOfferData>& CurrentOffer() const = 0;
  virtual const std::vector<std::int32_t>& PurchasedSlots() const = 0;
  virtual engine::DateTime SlotAvailableTime() const = 0;
  virtual void SetSlotAvailableTime(engine::DateTime time) = 0;
  virtual std::int32_t OfferShowCount() const = 0;
  virtual void SetOfferShowCount(std::int32_t count) = 0;
  // A saved offer with a non-empty id.
  virtual bool IsCurrentOfferExist() const = 0;
  virtual void ClearCurrentOffer() = 0;
  virtual void SetCurrentOffer(const CombineOfferData& offer, engine::DateTime finishTime) = 0;
  virtual void SetSlotPurchased(std::int32_t slot) = 0;
};

class CombineOffersStorage : public storage::DataStorage<CombineOffersStorageData>, public ICombineOffersStorage {
 public:
  static constexpr const char* StorageKey = "CombineOffersStorage";
  CombineOffersStorage() : DataStorage(StorageKey) {}

  engine::DateTime CurrentOfferFinishTime() const override {
    return engine::DateTime::FromTicks(_data.CurrentOfferFinishTime);
  }
  const std::shared_ptr<CombineOfferData>& CurrentOffer() const override { return _data.CurrentOfferStoredData; }
  const std::vector<std::int32_t>& PurchasedSlots() const override { return _data.PurchasedSlots; }
  engine::DateTime SlotAvailableTime() const override { return engine::DateTime::FromTicks(_data.SlotAvailableTime); }
  void SetSlotAvailableTime(engine::DateTime time) override;
  std::int32_t OfferShowCount() const override { return _data.OfferShowCount; }
  void SetOfferShowCount(std::int32_t count) override;
  bool IsCurrentOfferExist() const override;
  void ClearCurrentOffer() override;
  void SetCurrentOffer(const CombineOfferData& offer, engine::DateTime finishTime) override;
  void SetSlotPurchased(std::int32_t slot) override;
};

class ICombineOffersVirtualStorage {
 public:
  virtual ~ICombineOffersVirtualStorage() = default;
  virtual bool IsSessionOfferShowed() const = 0;
  virtual void SetSessionOfferShowed(bool value) = 0;
};

// Never saved: false at each start of the application.
class CombineOffersVirtualStorage : public ICombineOffersVirtualStorage {
 public:
  bool IsSessionOfferShowed() const override { return _isSessionOfferShowed; }
  void SetSessionOfferShowed(bool value) override { _isSessionOfferShowed = value; }

 private:
  bool _isSessionOfferShowed = false;
};

}  // namespace shop
