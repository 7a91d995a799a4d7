#pragma once
// An extend offer sells more hours of the running battle-pass season and a points
// multiplier for the rest of it. At most one runs at a time. This file holds the offer
// records of the configuration (ExtendOffers), the table that serves them and the saved
// state of the one running offer ("ExtendOffersStateData"); both live in the project
// scope.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/date_time.h"
#include "engine/core/load_result.h"
#include "storage/data_storage.h"

namespace shop {

// The events an extend offer could lengthen. No record selects one: every offer extends
// the battle pass's season.
enum class EEventType : std::int32_t { BattlePass = 0, Renovation = 1 };

// Keys are the field names.
struct ExtendOfferData {
  config::ConditionDataList ConditionDatas;             // must all hold to start and to keep running
  std::string BlueprintID;                              // the window's template
  std::string OfferID;                                  // game product id, purchase history, analytics
  std::string PriceID;                                  // store product id
  std::int32_t Priority = 0;                            // carried; configuration order decides
  std::int32_t EventDurationExtend = 0;                 // hours added to the season when bought
  std::int32_t BattleBassBonusCurrencyMultiplayer = 0;  // the season's points multiplier when bought
  std::int32_t RenovationBonusCurrency = 0;             // carried; nothing reads it
  std::int32_t CooldownNonBuy = 0;                      // hours closed after an unbought end
  std::int32_t CooldownBuy = 0;                         // hours closed after a purchase
  bool IsBlockClose = false;                            // carried; nothing reads it
  std::vector<economy::CurrencyItemData> Items;         // listed in the confirm-purchase window

  bool operator==(const ExtendOfferData&) const = default;
};

// Configuration ExtendOffers (46): a JSON array of offers; any bad field fails the record.
engine::Result<void> ReadConfig(const std::string& text, std::vector<ExtendOfferData>& out);

// Saved under "ExtendOffersStateData"; times are ticks.
struct ExtendOffersStateData {
  std::string ActiveOfferId;  // empty: no offer runs
  // While an offer runs, when it times out (the season's finish); after it ended, the
  // earliest moment a new one may start.
  std::int64_t NextOfferSlotShowTime = 0;
  std::int64_t StartOfferShowTime = 0;
  bool isOfferBought = false;
  bool isOfferShowed = false;  // the window opened by itself once
  bool isStartDebug = false;   // ends at the slot time rather than by its conditions
  // The running offer as it started: configuration changes do not reach it.
  std::optional<ExtendOfferData> ActiveOffer;

  bool operator==(const ExtendOffersStateData&) const = default;
};
// A text that does not read leaves `out` untouched, logs the record and the field, and
// answers false.
bool ReadRecord(const std::string& text, ExtendOffersStateData& out);
std::string WriteRecord(const ExtendOffersStateData& record);

class IExtendOffersDataProvider {
 public:
  virtual ~IExtendOffersDataProvider() = default;
  // In configuration order.
  virtual const std::vector<ExtendOfferData>& AllOffers() const = 0;
  // Exact, case-sensitive; null for an id no offer has.
  virtual const ExtendOfferData* GetOffer(const std::string& offerId) const = 0;
};

// Reads the configuration once a run; without a readable record no offer is configured
// (logged). Of two offers with one id the first is kept (logged).
class ExtendOffersDataProvider : public IExtendOffersDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit ExtendOffersDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  const std::vector<ExtendOfferData>& AllOffers() const override { return _offers; }
  const ExtendOfferData* GetOffer(const std::string& offerId) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::vector<ExtendOfferData> _offers;
};

class IExtendOffersStateStorage {
 public:
  virtual ~IExtendOffersStateStorage() = default;
  virtual bool HasActiveOffer() const = 0;
  virtual bool IsOfferBought() const = 0;
  virtual void SetIsOfferBought(bool value) = 0;
  virtual bool IsOfferShowed() const = 0;
  virtual void SetIsOfferShowed(bool value) = 0;
  virtual bool IsStartDebug() const = 0;
  virtual void SetIsStartDebug(bool value) = 0;
  virtual engine::DateTime GetSlotCooldown() const = 0;
  virtual void SetOffer(const ExtendOfferData& offer, engine::DateTime startOfferTime) = 0;
  virtual void SetSlotCooldown(engine::DateTime time) = 0;
  // Clears the offer, its start time and the flags; the slot time stays.
  virtual void RemoveActiveOffer() = 0;
  // Null when no offer runs.
  virtual const ExtendOfferData* GetActiveOffer() const = 0;
  virtual engine::DateTime GetShowtime() const = 0;
  virtual engine::Event<>& OnChanged() = 0;
};

// Every write raises OnDataChanged, equal values included: the save layer writes the
// record each time.
class ExtendOffersStateStorage : public storage::DataStorage<ExtendOffersStateData>, public IExtendOffersStateStorage {
 public:
  static constexpr const char* StorageKey = "ExtendOffersStateData";
  ExtendOffersStateStorage() : DataStorage(StorageKey) {}

  bool HasActiveOffer() const override { return !_data.ActiveOfferId.empty(); }
  bool IsOfferBought() const override { return _data.isOfferBought; }
  void SetIsOfferBought(bool value) override;
  bool IsOfferShowed() const override { return _data.isOfferShowed; }
  void SetIsOfferShowed(bool value) override;
  bool IsStartDebug() const override { return _data.isStartDebug; }
  void SetIsStartDebug(bool value) override;
  engine::DateTime GetSlotCooldown() const override { return engine::DateTime::FromTicks(_data.NextOfferSlotShowTime); }
  void SetOffer(const ExtendOfferData& offer, engine::DateTime startOfferTime) override;
  void SetSlotCooldown(engine::DateTime time) override;
  void RemoveActiveOffer() override;
  const ExtendOfferData* GetActiveOffer() const override;
  engine::DateTime GetShowtime() const override { return engine::DateTime::FromTicks(_data.StartOfferShowTime); }
  engine::Event<>& OnChanged() override { return OnDataChanged; }
};

}  // namespace shop
