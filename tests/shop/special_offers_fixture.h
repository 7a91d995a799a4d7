/*
 * Wires the real offer selection services to scripted inputs, so that a test controls the time,
 * which rules hold and what the draw picks. Selection owns the saved state, the designer data and
 * the services, which all work on those same objects. A test fills data, or calls Run to make an
 * offer running, then asks a service and compares the result through Ids. The scripted rules and
 * draw also record how they were used.
 */
#pragma once
// The special offers' records, saved state and selection services over a scripted
// clock, scripted rules and a scripted draw.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "config/conditions/conditions_checker.h"
#include "config/text_config_database.h"
#include "engine/core/random.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offers_state.h"
#include "shop/special_offers_patch_fakes.h"
#include "storage/purchase_history.h"

namespace offers_fixture {

// A rule holds when its Value0 is 1; every rule checked is counted.
class ScriptedConditions : public config::IConditionsChecker {
 public:
  // Stops at the first rule that fails, so `checked` includes that rule but none after it: Value0s
  // of 1, 0, 1 give false with two rules checked. An empty list holds.
  bool CheckConditions(const config::ConditionDataList& rules) override {
    for (const auto& rule : rules)
      if (!CheckCondition(rule)) return false;
    return true;
  }
  // Groups hold without a look at their rules, so `checked` does not move, and no completed chain
  // is reported.
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*& chainCompleted) override {
    chainCompleted = nullptr;
    return true;
  }
  bool CheckCondition(const config::ConditionData& rule) override {
    ++checked;
    return rule.Value0 == 1;
  }
  std::int32_t checked = 0;
};

// Draws the queued indices in turn (0 when the queue is empty) and keeps the ranges.
class ScriptedDraw : public engine::IRandomSource {
 public:
  void InitState(std::int32_t) override {}
  // The queued value is an offset from min: Range(0, 3) with 2 queued returns 2 and records a
  // width of 3. Nothing clamps it, so queue values below the width. The width is recorded even
  // when the queue is empty.
  std::int32_t Range(std::int32_t min, std::int32_t max) override {
    ranges.push_back(max - min);
    if (next.empty()) return min;
    const std::int32_t value = next.front();
    next.pop_front();
    return min + value;
  }
  double Value() override { return 0.0; }
  std::deque<std::int32_t> next;
  std::vector<std::int32_t> ranges;
};

// Makes a rule that ScriptedConditions will pass or fail. The kind has no effect on that result;
// it is there for code that looks at the kind itself.
inline config::ConditionData Holds(bool holds, config::EConditionType kind = config::EConditionType::Level) {
  config::ConditionData rule;
  rule.Condition = kind;
  rule.Value0 = holds ? 1 : 0;
  return rule;
}

inline shop::SpecialOfferData Offer(std::string id, std::int32_t priority, std::int32_t duration = 2,
                                    shop::EOfferType type = shop::EOfferType::Normal) {
  shop::SpecialOfferData offer;
  offer.OfferID = std::move(id);
  // Built from the offer's own field because `id` has just been moved from.
  offer.PriceID = "price." + offer.OfferID;
  offer.OfferType = type;
  offer.Priority = priority;
  offer.Duration = duration;
  offer.CooldownNonBuy = 22;
  offer.CooldownBuy = 5;
  return offer;
}

// Members are initialized in declaration order, and the services take the earlier members in their
// initializers. Keep state, data, clock, conditions and draw above the services that use them, and
// typeCooldown and currentInfo above ready.
struct Selection {
  condition_fakes::FakeClock clock;
  shop::SpecialOffersStateStorage state;
  config::testing::FakeOffersDataProvider data;
  storage::PlayerPurchaseHistoryStorage purchases;
  ScriptedConditions conditions;
  ScriptedDraw draw;
  shop::SpecialOffersDatabaseAsset asset;
  shop::SpecialOfferSessionShowStateModel showState;
  shop::OfferTypeCooldownController typeCooldown{state, data, clock};
  shop::SpecialOffersCurrentInfoProvider currentInfo{state, asset};
  shop::ReadyToStartOffersProvider ready{data, currentInfo, typeCooldown, conditions, clock, draw};
  shop::ContinueShowOffersProvider continueShow{state, data, purchases, showState, clock};
  shop::SpecialOffersSlotController slots{state, clock};

  // Stores the offer as running, shown now in slot 0.
  void Run(const shop::SpecialOfferData& offer) {
    // Both steps are needed: the history says when and in which slot the offer was shown, and the
    // stored list makes it count as running. The offer is not added to `data`.
    state.RecordShowing(offer.OfferID, 0, clock.Now);
    state.AddOrChangeOffer(offer);
  }
};

// Keeps the order of the input, so tests can check ranking as well as membership.
inline std::vector<std::string> Ids(const std::vector<shop::SpecialOfferData>& offers) {
  std::vector<std::string> ids;
  for (const auto& offer : offers) ids.push_back(offer.OfferID);
  return ids;
}

}  // namespace offers_fixture
