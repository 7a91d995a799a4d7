#pragma once
// The special offers as their rules read them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "shop/special_offers/special_offers_conditions.h"
#include "shop/special_offers/special_offers_state.h"

namespace condition_fakes {

// An offer record of that id, type and product; everything else at its default.
inline shop::SpecialOfferData OfferOf(std::string offerID, storage::EOfferType type = storage::EOfferType::Normal,
                                      std::string priceID = {}) {
  // Both strings are taken by value and moved in, so a caller's own string is left untouched
  // unless it is moved on purpose.
  shop::SpecialOfferData offer;
  offer.OfferID = std::move(offerID);
  offer.OfferType = type;
  offer.PriceID = std::move(priceID);
  return offer;
}

// Answers come from ShowHistory and Stored alone, apart from the debug fields handed out as they
// are. The setters, RecordShowing and AddOrChangeOffer do nothing, so a test has to fill the
// vectors itself. Code that writes through this interface and reads back will not see its change.
class FakeSpecialOffersState : public shop::ISpecialOffersStateStorage {
 public:
  // The last showing is the last entry by position, whatever its time. An empty history gives no
  // value.
  std::optional<std::string> GetLastOfferShown() const override {
    if (ShowHistory.empty()) return std::nullopt;
    return ShowHistory.back().first;
  }
  // Returns the time of the first matching entry, not the latest. An offer that was never shown
  // gives MinValue.
  engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const override {
    for (const auto& [id, time] : ShowHistory)
      if (id == offerID) return time;
    return engine::DateTime::MinValue;
  }
  const std::vector<shop::SpecialOfferData>& GetStoredOffers() const override { return Stored; }
  // Counts the entries with exactly this id: a history of a, b, a gives 2 for "a" and 0 for "A".
  std::int32_t GetShowOfferCount(const std::string& offerID) const override {
    std::int32_t count = 0;
    for (const auto& entry : ShowHistory) count += entry.first == offerID ? 1 : 0;
    return count;
  }
  engine::DateTime GetNextOfferShowTime(std::int32_t) const override { return engine::DateTime::MinValue; }
  engine::DateTime GetNextOfferTypeShowTime(storage::EOfferType) const override { return engine::DateTime::MinValue; }
  void SetNextOfferShowTime(std::int32_t, engine::DateTime) override {}
  void SetNextOfferTypeShowTime(storage::EOfferType, engine::DateTime) override {}
  engine::DateTime GetLastTimeSlotUsed(std::int32_t) const override { return engine::DateTime::MinValue; }
  void RecordShowing(const std::string&, std::int32_t, engine::DateTime) override {}
  // Gives -1 for any offer, even one that is in ShowHistory.
  std::int32_t GetOfferShowSlotNumber(const std::string&) const override { return -1; }
  std::int64_t GetActivityTicksSinceLastOffer() const override { return 0; }
  void SetActivitySinceLastOffer(std::int64_t) override {}
  void ResetDebugState() override {}
  const shop::DebugStateData& GetDebugState() const override { return Debug; }
  void SetDebugAvgCheck(float, bool) override {}
  float GetDebugAvgCheck() const override { return 0.0f; }
  void SetDebugMaxCheck(float, bool) override {}
  float GetDebugMaxCheck() const override { return 0.0f; }
  void SetDebugActivityInMinutes(std::int32_t, bool) override {}
  std::int32_t GetDebugActivityInMinutes() const override { return 0; }
  const std::vector<shop::SpecialOfferSlotCooldownData>& GetDebugSlotCooldown() const override { return Slots; }
  void ClearCurrentOffers() override {}
  void AddOrChangeOffer(const shop::SpecialOfferData&) override {}
  void RemoveOffer(const shop::SpecialOfferData&) override {}
  void ClearOffersCooldowns() override {}
  // Gives null even for an offer held in Stored; readers that need the running offers have to go
  // through GetStoredOffers.
  shop::SpecialOfferData* FindStoredOffer(const std::string&) override { return nullptr; }
  void SaveChanged() override {}

  shop::DebugStateData Debug;
  std::vector<shop::SpecialOfferSlotCooldownData> Slots;
  // Offer id and showing time, oldest first, since GetLastOfferShown takes the back.
  std::vector<std::pair<std::string, engine::DateTime>> ShowHistory;
  std::vector<shop::SpecialOfferData> Stored;
};

class FakeOffersDebuggedData : public shop::ISpecialOffersDebuggedDataProvider {
 public:
  // Notes how many purchases the caller asked about and returns the scripted figure whatever that
  // number is.
  float GetMaxCheck(std::int32_t countPurchases) const override {
    AskedCount = countPurchases;
    return MaxCheck;
  }
  float GetAvgCheck(std::int32_t countPurchases) const override {
    AskedCount = countPurchases;
    return AvgCheck;
  }
  std::int32_t GetActivityInMinutes() const override { return Minutes; }

  float MaxCheck = 0.0f;
  float AvgCheck = 0.0f;
  std::int32_t Minutes = 0;
  // Mutable because the const getters write it. The value -1 means that neither check getter has
  // been asked yet; both share the field, so it holds the latest request.
  mutable std::int32_t AskedCount = -1;
};

class FakeOffersTriggers : public shop::ISpecialOffersTriggersDataProvider {
 public:
  const shop::SpecialOffersTriggersData& TriggersData() const override { return Data; }
  shop::SpecialOffersTriggersData Data;
};

// Plugs into condition_fakes::WorldWith as the part of the world that belongs to special offers.
struct SpecialOfferFacts {
  FakeSpecialOffersState offers;
  FakeOffersDebuggedData offersDebug;
  FakeOffersTriggers offersTriggers;
  // Binds each fake under its interface, so the conditions get the fakes without knowing their
  // concrete types.
  void Bind(engine::di::Scope& scope) {
    scope.BindInstance(offers).As<shop::ISpecialOffersStateStorage>();
    scope.BindInstance(offersDebug).As<shop::ISpecialOffersDebuggedDataProvider>();
    scope.BindInstance(offersTriggers).As<shop::ISpecialOffersTriggersDataProvider>();
  }
  // Static because it needs none of the facts. Both installers are run, so rules from either set
  // can be checked in the same scope.
  static void Install(engine::di::Scope& scene) {
    shop::SpecialOffersConditionsInstaller(scene);
    shop::SpecialOffersTriggerConditionsInstaller(scene);
  }
};

}  // namespace condition_fakes
