/*
 * Checks that the two take-pre-boost conditions compare the count they read with the number in the
 * rule, and that a level scene finds them beside the common kinds. A table of kinds feeds a
 * parameterised suite whose comparing is done by a shared helper, while the last test builds a
 * project scope and a child level scope by hand. Both routes set the counts by writing the fake
 * storage's fields, which the rules then read through its interface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/take_preboost_condition_fakes.h"
#include "config/condition_fakes.h"
#include "config/conditions/condition_installers.h"
#include "config/conditions/conditions_checker.h"

namespace {

using config::ECompareType;
using config::EConditionType;
using World = condition_fakes::WorldWith<condition_fakes::TakePreboostFacts>;
using Rules = condition_fakes::Rules<World>;
using CompareKind = condition_fakes::CompareKind<World>;

const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
      {"TakePreboostFailCount", EConditionType::TakePreboostFailCount, "",
       [](World& w, std::int32_t v) { w.preboost.Fail = v; }, true},
      {"TakePreboostRefuseCount", EConditionType::TakePreboostRefuseCount, "",
       [](World& w, std::int32_t v) { w.preboost.Closing = v; }, true},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  condition_fakes::ExpectComparesTheNumberItReadsStrictly(GetParam());
}

INSTANTIATE_TEST_SUITE_P(TakePreboostConditions, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

config::ConditionData Rule(EConditionType kind, ECompareType comparer, std::int32_t value0) {
  return config::ConditionData{kind, comparer, value0, {}};
}

TEST(TakePreboostConditions, TheLevelSceneKnowsTheCommonAndPreBoostKinds) {
  condition_fakes::WorldWith<condition_fakes::TakePreboostFacts> w;
  engine::di::Scope project{"project"};
  w.Bind(project);
  engine::di::Scope scene{"level", &project};
  config::CommonConditionInstaller(scene);
  board::TakePreBoostConditionInstaller(scene);

  auto& registry = scene.Resolve<config::IConditionStorage>();
  int known = 0;
  // Walks the numbers 0 to 40 as kinds and counts those registered, so an extra kind in that range
  // fails the test just as a missing one does.
  for (std::int32_t value = 0; value <= 40; ++value)
    if (registry.GetCondition(static_cast<EConditionType>(value))) ++known;
  EXPECT_EQ(known, 4);
  EXPECT_NE(registry.GetCondition(EConditionType::TakePreboostFailCount), nullptr);
  EXPECT_NE(registry.GetCondition(EConditionType::TakePreboostRefuseCount), nullptr);
  // The fake starts at 0, so Equal 2 holds only if the check reads the count written here.
  w.preboost.Fail = 2;
  EXPECT_TRUE(scene.Resolve<config::IConditionsChecker>().CheckCondition(
      Rule(EConditionType::TakePreboostFailCount, ECompareType::Equal, 2)));
}

}  // namespace
