/*
 * Gives the tracker tests collaborators with known answers, so that a test can compare a whole
 * report with fixed values. A tracker under test gets its keys from the fixed helpers and sends
 * the result to the recorder, where the test looks it up by event name. Text and Int build the
 * expected values in the same types that the helpers write.
 */
#pragma once

#include <algorithm>
// What the trackers' tests share: a back end that records every event, shared keys of
// fixed values and a running event's progress keys.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/scene_trackers.h"
#include "shop/catalogue/iap_controller.h"

namespace services::testing {

using contracts::AnalyticsParameters;
using contracts::AnalyticsValue;

// Holds all events in one list in the order of reporting. A test can check that order directly or
// ask for the events of one name.
struct RecordedEvents : contracts::IAnalyticsMediator {
  void ReportEvent(const std::string& message, const AnalyticsParameters& parameters) override {
    events.emplace_back(message, parameters);
  }
  // Returns copies in the order of reporting, so the result does not change when more events
  // arrive; ask again after each new step.
  std::vector<AnalyticsParameters> Named(const std::string& name) const {
    std::vector<AnalyticsParameters> found;
    for (const auto& [event, parameters] : events)
      if (event == name) found.push_back(parameters);
    return found;
  }
  std::vector<std::pair<std::string, AnalyticsParameters>> events;
};

// Each key has its own fixed value, so a wrong or missing key shows up in the comparison. The
// level is 7 and its name is L7.
struct FixedCommonKeys : contracts::ICommonAnalyticsHelper {
  void WriteCurrentStoryLevel(AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(AnalyticsParameters& data) override { data["LevelName"] = std::string("L7"); }
  void WritePlayerCohort(AnalyticsParameters& data) override { data["Cohort"] = std::string("Null"); }
  void WriteStoryLevelFailAttempt(AnalyticsParameters& data) override { data["Attempt"] = std::int64_t{2}; }
  void WriteShowTimesOffer(const std::string&, AnalyticsParameters& data) override {
    data["ShowtimesOffer"] = std::int64_t{3};
  }
  void WriteInifiniteLifesTime(AnalyticsParameters& data) override { data["InfiniteLifes"] = std::int64_t{0}; }
};

struct RunningEventKeys : contracts::IEventProgressAnalyticsHelper {
  contracts::ELiveEventKeys Keys() const override { return contracts::ELiveEventKeys::BattlePass; }
  void WriteEventProgress(AnalyticsParameters& data) override {
    // Without a running event the key is absent, not empty. Tests switch the flag to check both
    // forms of a report.
    if (running) data["BattlePassPoints"] = std::string("40");
  }
  bool running = true;
};

// A chain run of an event whose scenes are `scenes`.
struct KnownChainRun : services::IChainRunAnalyticsKeys {
  explicit KnownChainRun(std::vector<app::ESceneType> scenes) : scenes(std::move(scenes)) {}
  // Only the scenes given to the constructor belong to the run. The keys written below do not
  // depend on the scene, so the caller has to ask here first.
  bool IsEventScene(app::ESceneType scene) const override {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
  }
  void TryWriteChainRun(AnalyticsParameters& data) override {
    data["ChainName"] = std::string("spring");
    data["ChainLevelNumber"] = std::int64_t{3};
  }
  std::vector<app::ESceneType> scenes;
};

// A store that only raises what a test gives it.
struct SilentStore : shop::IIAPController {
  // Registration is really carried out, and the seller is kept in the shared list. The purchase,
  // grant and delivery calls do nothing, so no result arrives unless a test raises it.
  shop::SellerRegistration RegisterSeller(shop::IPurchaseSeller& seller) override { return sellers.Register(seller); }
  void TryProductPurchase(const std::string&, const std::string&) override {}
  bool GrantFree(const std::string&) override { return false; }
  shop::PriceModel GetPrice(const std::string&) const override { return {false, "", 0.0, "USD"}; }
  void DeliverUnfinished() override {}
  shop::PurchaseSellers sellers;
};

// The purchase keys: the product's id and the failure's reason.
struct ProductKeys : services::ICommonIAPAnalyticsHelper {
  void WritePurchaseFail(const std::string& productId, const std::string& reason, AnalyticsParameters& data) override {
    data["ItemId"] = productId;
    data["FailReason"] = reason;
  }
  void WritePurchaseSuccess(const shop::PurchasedProduct& product, AnalyticsParameters& data) override {
    data["ItemId"] = product.ProductId;
  }
};

inline AnalyticsValue Text(const char* text) { return std::string(text); }
// Takes a 64-bit integer so that a plain literal such as 3 gets the type the reports use.
inline AnalyticsValue Int(std::int64_t value) { return value; }

}  // namespace services::testing
