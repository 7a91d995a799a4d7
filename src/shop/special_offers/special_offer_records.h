#pragma once
// The special offers as designers and remote configuration describe them: the offer
// record (catalogue entry, running copy and argument of every offer event), the
// scheduler's time unit and type cooldowns, the trigger settings, the designer lists
// of block-close types, and the providers that read them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/load_result.h"
#include "storage/offer_type.h"

namespace shop {

using storage::EOfferType;

// Which window and tile template an offer uses.
enum class ESpecialOfferBlueprintType : std::int32_t {
  DefaultBlue = 0,
  DefaultPurple = 1,
  Pet = 2,  // also shows the offered pet's name
};

struct SpecialOfferDisplayData {
  ESpecialOfferBlueprintType BlueprintType = ESpecialOfferBlueprintType::DefaultBlue;
  std::string IconVariant;  // icon of the side panel and the shop tile
  std::string SpriteKeyLocalisation;
  std::int32_t Discount = 0;  // percent
  std::int32_t DiscountVariant = 0;
  std::int32_t ShowOldPrice = 0;  // above 0: the old price is shown beside the price

  bool operator==(const SpecialOfferDisplayData&) const = default;
};

struct SpecialOfferData {
  config::ConditionDataList ConditionDatas;  // all must hold for the offer to be ready
  std::string OfferID;
  std::string PriceID;  // the store product it is sold through
  EOfferType OfferType = EOfferType::Normal;
  std::int32_t Priority = 0;        // larger first; equal ones are drawn among
  std::int32_t Duration = 0;        // time units
  std::int32_t CooldownNonBuy = 0;  // time units the slot stays closed after it ran out
  std::int32_t CooldownBuy = 0;     // time units the slot stays closed after a purchase
  std::int32_t Slot = 0;
  bool IsBlockClose = false;
  SpecialOfferDisplayData DisplayData;
  std::vector<economy::CurrencyItemData> Items;  // what a purchase grants, in order

  bool operator==(const SpecialOfferData&) const = default;
};

struct SpecialOffersTypeCooldownConfigData {
  EOfferType OfferType = EOfferType::Normal;
  std::int32_t CooldownValue = 0;  // time units the type stays closed after a purchase

  bool operator==(const SpecialOffersTypeCooldownConfigData&) const = default;
};

struct SpecialOffersControllerData {
  static constexpr std::int32_t DefaultSecondsPerTimeUnit = 3600;
  std::int32_t SecondsPerTimeUnit = DefaultSecondsPerTimeUnit;
  std::vector<SpecialOffersTypeCooldownConfigData> TypeCooldowns;

  bool operator==(const SpecialOffersControllerData&) const = default;
};

struct SpecialOffersTriggersData {
  // How many recent purchases the average and the highest price look at (0: all).
  std::int32_t _avgCheckCountPerBuy = 0;
  std::int32_t _maxCheckCountPerBuy = 0;
  // Checked after every store purchase: when they hold, slot 0 opens at once.
  config::ConditionDataList _conditionDatas;

  std::int32_t AvgCheckCountPerBuy() const { return _avgCheckCountPerBuy; }
  std::int32_t MaxCheckCountPerBuy() const { return _maxCheckCountPerBuy; }
  const config::ConditionDataList& ConditionDatas() const { return _conditionDatas; }
};

// Designer data (content/shop/special_offers_database.json).
struct SpecialOffersDatabaseAsset {
  // Types whose running time ending does not end them.
  std::vector<EOfferType> _blockCloseOffers;
  // Rule kinds whose presence lets an offer start while slot 0 cools down.
  std::vector<config::EConditionType> _ignoreSlotCooldownOffers;

  const std::vector<EOfferType>& BlockCloseOffers() const { return _blockCloseOffers; }
  const std::vector<config::EConditionType>& IgnoreSlotCooldownOffers() const { return _ignoreSlotCooldownOffers; }
};

// Configuration texts (SpecialOffers 4: a list of offers; SpecialOffersController 5;
// SpecialOffersTrigger 41). A bad field fails the record and is named in the error.
engine::Result<void> ReadConfig(const std::string& text, std::vector<SpecialOfferData>& out);
engine::Result<void> ReadConfig(const std::string& text, SpecialOffersControllerData& out);
engine::Result<void> ReadConfig(const std::string& text, SpecialOffersTriggersData& out);
// The designer file; a missing or unreadable file gives the empty asset, logged.
SpecialOffersDatabaseAsset LoadSpecialOffersDatabaseAsset(const std::string& path);

class ISpecialOffersDataProvider {
 public:
  virtual ~ISpecialOffersDataProvider() = default;
  // The catalogue, in the order each OfferID first appeared in the configured list.
  virtual const std::vector<SpecialOfferData>& AllOffers() const = 0;
  virtual const SpecialOffersControllerData& ControllerData() const = 0;
  virtual std::int32_t SecondsPerTimeUnit() const = 0;
  virtual const std::map<EOfferType, std::int32_t>& OfferTypesCooldown() const = 0;
  // The catalogue's record of that id, or nullptr.
  virtual const SpecialOfferData* GetOffer(const std::string& offerId) const = 0;
  // A start writes its slot and block-close flag into the catalogue's record of its id,
  // which later starts in this run then carry.
  virtual void MarkStarted(const std::string& offerId, std::int32_t slot, bool isBlockClose) = 0;
};

class ISpecialOffersTriggersDataProvider {
 public:
  virtual ~ISpecialOffersTriggersDataProvider() = default;
  virtual const SpecialOffersTriggersData& TriggersData() const = 0;
};

class SpecialOffersDataProvider : public ISpecialOffersDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit SpecialOffersDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  // Reads the catalogue and the controller record; a record that does not read is
  // logged by the configuration layer and keeps what was loaded before.
  void Initialize() override;

  const std::vector<SpecialOfferData>& AllOffers() const override { return _offers; }
  const SpecialOffersControllerData& ControllerData() const override { return _controllerData; }
  std::int32_t SecondsPerTimeUnit() const override { return _controllerData.SecondsPerTimeUnit; }
  const std::map<EOfferType, std::int32_t>& OfferTypesCooldown() const override { return _typeCooldowns; }
  const SpecialOfferData* GetOffer(const std::string& offerId) const override;
  void MarkStarted(const std::string& offerId, std::int32_t slot, bool isBlockClose) override;

  // The catalogue from a configured list: a later record of an id replaces the earlier
  // in its place, and item lines below 1 are dropped.
  void SetOffers(const std::vector<SpecialOfferData>& configured);
  void SetControllerData(const SpecialOffersControllerData& data);

 private:
  // Each keeps what it had when the configuration holds no record of its kind.
  void LoadOffers();
  void LoadControllerData();

  config::IConfigDatabase& _configDatabase;
  std::vector<SpecialOfferData> _offers;
  SpecialOffersControllerData _controllerData;
  std::map<EOfferType, std::int32_t> _typeCooldowns;
};

class SpecialOffersTriggersDataProvider : public ISpecialOffersTriggersDataProvider, public app::IDataInitializable {
 public:
  explicit SpecialOffersTriggersDataProvider(config::IConfigDatabase& configDatabase)
      : _configDatabase(configDatabase) {}
  // A record replaces the default; none keeps it.
  void Initialize() override;
  const SpecialOffersTriggersData& TriggersData() const override { return _data; }

 private:
  config::IConfigDatabase& _configDatabase;
  SpecialOffersTriggersData _data;
};

}  // namespace shop
