#pragma once
// The special offers as their rules read them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "shop/special_offers_conditions.h"
#include "shop/special_offers_providers.h"
#include "shop/special_offers_state_storage.h"

namespace condition_fakes {

class FakeSpecialOffersState : public shop::ISpecialOffersStateStorage {
 public:
  std::optional<std::string> GetLastOfferShown() const override {
    if (ShowHistory.empty()) return std::nullopt;
    return ShowHistory.back().first;
  }
  engine::DateTime GetLastTimeOfferShown(const std::string& offerID) const override {
    for (const auto& [id, time] : ShowHistory)
      if (id == offerID) return time;
    return engine::DateTime::MinValue;
  }
  const std::vector<shop::SpecialOfferData>& GetStoredOffers() const override { return Stored; }
  std::int32_t GetShowOfferCount(const std::string& offerID) const override {
    std::int32_t count = 0;
    for (const auto& entry : ShowHistory) count += entry.first == offerID ? 1 : 0;
    return count;
  }
  void ClearCurrentOffers() override {}
  void ClearOffersCooldowns() override {}
  void SetNextOfferShowTime(std::int32_t, engine::DateTime) override {}
  std::int32_t GetOfferShowSlotNumber(const std::string&) const override { return -1; }
  void AddOrChangeOffer(const shop::SpecialOfferData&) override {}

  std::vector<std::pair<std::string, engine::DateTime>> ShowHistory;
  std::vector<shop::SpecialOfferData> Stored;
};

class FakeOffersDebuggedData : public shop::ISpecialOffersDebuggedDataProvider {
 public:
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
  mutable std::int32_t AskedCount = -1;
};

class FakeOffersTriggers : public shop::ISpecialOffersTriggersDataProvider {
 public:
  const shop::SpecialOffersTriggersData& TriggersData() const override { return Data; }
  shop::SpecialOffersTriggersData Data;
};

struct SpecialOfferFacts {
  FakeSpecialOffersState offers;
  FakeOffersDebuggedData offersDebug;
  FakeOffersTriggers offersTriggers;
  void Bind(engine::di::Scope& scope) {
    scope.BindInstance(offers).As<shop::ISpecialOffersStateStorage>();
    scope.BindInstance(offersDebug).As<shop::ISpecialOffersDebuggedDataProvider>();
    scope.BindInstance(offersTriggers).As<shop::ISpecialOffersTriggersDataProvider>();
  }
  static void Install(engine::di::Scope& scene) {
    shop::SpecialOffersConditionsInstaller(scene);
    shop::SpecialOffersTriggerConditionsInstaller(scene);
  }
};

}  // namespace condition_fakes
