#pragma once
// Every completed real-money purchase: what (offer or store product id), when (game
// time), for how much (US dollars) and, for special offers, the kind of offer. Offers,
// the payer cohorts and the rules ask it about the player's spending.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "storage/data_storage.h"
#include "storage/offer_type.h"

namespace storage {

struct PurchaseHistoryItemData {
  std::string OfferID;    // the offer id for offers, else the store product id
  std::int64_t Time = 0;  // game time, ticks
  float Price = 0.0f;     // never written by the game; kept in the record
  float PriceUSD = 0.0f;  // 0 counts as unpaid in the averages
  storage::EOfferType OfferType = storage::EOfferType::None;

  bool operator==(const PurchaseHistoryItemData&) const = default;
};

// Key "PlayerPurchaseHistoryData". Entries are only appended, or all removed at once.
struct PlayerPurchaseHistoryData {
  std::vector<PurchaseHistoryItemData> AllPurchases;

  // The copy a new player starts from when the defaults hold a history: every entry
  // with its id, time, offer kind and dollar price, and a Price of 0.
  PlayerPurchaseHistoryData Copy() const;

  bool operator==(const PlayerPurchaseHistoryData&) const = default;
};

bool ReadRecord(const std::string& text, PlayerPurchaseHistoryData& out);
std::string WriteRecord(const PlayerPurchaseHistoryData& record);

// "The most recent N purchases" are the entries ordered by Time from the latest, equal
// times in recording order, and the first N of them. Counts passed in are 0 (all) or
// positive.
class IPlayerPurchaseHistoryStorage {
 public:
  virtual ~IPlayerPurchaseHistoryStorage() = default;
  // After every change of the list.
  engine::Event<> OnChange;

  // Appends the purchase, saves, then raises OnChange.
  virtual void RecordPurchase(engine::DateTime date, const std::string& offerID, float priceUSD,
                              storage::EOfferType offerType) = 0;
  // The stored entry with the latest Time (of equal times the one recorded last), or
  // null for an empty history.
  virtual const PurchaseHistoryItemData* GetLastPurchase() const = 0;
  // Entries of exactly that id (case-sensitive).
  virtual std::int32_t GetPurchaseCount(const std::string& offerID) const = 0;
  // Entries at or after the date.
  virtual std::int32_t GetPurchaseCountFromDate(engine::DateTime date) const = 0;
  virtual std::int32_t GetPurchaseCount() const = 0;
  virtual float GetTotalMoneySpent() const = 0;
  // The latest time that offer was bought; 0 ticks when never.
  virtual engine::DateTime GetLastTimeBought(const std::string& offerID) const = 0;
  // 0 ticks for an empty history.
  virtual engine::DateTime GetLastPurchaseTime() const = 0;
  // Empties the history; on an empty one nothing is raised.
  virtual void ClearPurchases() = 0;
  // Average price of the paid purchases among the most recent countPurchases (0: all).
  virtual float GetAveragePrice(std::int32_t countPurchases) const = 0;
  virtual float GetMaxPrice(std::int32_t countPurchases) const = 0;
};

class PlayerPurchaseHistoryStorage : public DataStorage<PlayerPurchaseHistoryData>,
                                     public IPlayerPurchaseHistoryStorage {
 public:
  static constexpr const char* StorageKey = "PlayerPurchaseHistoryData";
  PlayerPurchaseHistoryStorage() : DataStorage(StorageKey) {}

  void RecordPurchase(engine::DateTime date, const std::string& offerID, float priceUSD,
                      storage::EOfferType offerType) override;
  const PurchaseHistoryItemData* GetLastPurchase() const override;
  std::int32_t GetPurchaseCount(const std::string& offerID) const override;
  std::int32_t GetPurchaseCountFromDate(engine::DateTime date) const override;
  std::int32_t GetPurchaseCount() const override;
  float GetTotalMoneySpent() const override;
  engine::DateTime GetLastTimeBought(const std::string& offerID) const override;
  engine::DateTime GetLastPurchaseTime() const override;
  void ClearPurchases() override;
  float GetAveragePrice(std::int32_t countPurchases) const override;
  float GetMaxPrice(std::int32_t countPurchases) const override;

  // Sum of PriceUSD over the most recent `range` purchases (all when range is not below
  // the count).
  float GetTotalMoneySpentRange(std::int32_t range) const;
  // Purchases with a price above 0.
  std::int32_t GetUSDPurchaseCount() const;
  std::int32_t GetUSDPurchaseCountRange(std::int32_t countPurchases) const;

  void Dispose() override;

 private:
  // The most recent `count` entries, latest first.
  std::vector<const PurchaseHistoryItemData*> MostRecent(std::size_t count) const;
};

}  // namespace storage
