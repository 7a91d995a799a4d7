#include <gtest/gtest.h>

#include <cstdint>

#include "board/take_preboost_condition_fakes.h"
#include "config/condition_fakes.h"
#include "economy/currency_condition_fakes.h"
#include "meta/meta_condition_fakes.h"
#include "shop/special_offers_condition_fakes.h"
#include "startup/fetchables_condition_fakes.h"

namespace {

using config::EConditionType;

// The rules of a home scene with every feature's kinds, as each feature binds them, and
// the level scene's pre-boost kinds.
using World = condition_fakes::WorldWith<condition_fakes::CurrencyFacts, condition_fakes::TakePreboostFacts,
                                         condition_fakes::SpecialOfferFacts, condition_fakes::QuestFacts,
                                         condition_fakes::FeedbackFacts, condition_fakes::FetchablesFacts>;
using Rules = condition_fakes::Rules<World>;

TEST(ConditionKinds, EveryKindHasOneClassAnsweringIt) {
  Rules rules;
  auto& registry = rules.scene.Resolve<config::IConditionStorage>();
  int kinds = 0;
  for (std::int32_t value = 0; value <= 40; ++value) {
    const auto type = static_cast<EConditionType>(value);
    config::ICondition* condition = registry.GetCondition(type);
    const bool expected = value >= 1 && value <= 37 && value != 19;
    EXPECT_EQ(condition != nullptr, expected) << value;
    if (condition) {
      EXPECT_EQ(condition->ConditionType(), type);
      ++kinds;
    }
  }
  EXPECT_EQ(kinds, 36);
}

}  // namespace
