/*
 * Checks the story and feedback conditions through a world that joins both sets of fakes: a test
 * sets a fact, then asks the rules for the verdict on a kind, a comparer and a value. Kinds that
 * compare a plain number go into the CompareKinds table and run through a shared parameterised
 * check, while those with rules of their own have separate tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "meta/meta_condition_fakes.h"

namespace {

using config::ECompareType;
using config::EConditionType;
using engine::DateTime;
using engine::TimeSpan;
using World = condition_fakes::WorldWith<condition_fakes::QuestFacts, condition_fakes::FeedbackFacts>;
using MetaConditionRules = condition_fakes::Rules<World>;
using CompareKind = condition_fakes::CompareKind<World>;

// A local static is built on the first call, so the table is ready when the suite registration
// below asks for it.
const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
      {"FeedbackShownCount", EConditionType::FeedbackShownCount, "",
       [](World& w, std::int32_t v) { w.feedback.Shown = v; }, true},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  condition_fakes::ExpectComparesTheNumberItReadsStrictly(GetParam());
}

// Each row's name becomes part of a test name, so it must be unique and use only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MetaConditions, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

TEST(MetaConditions, QuestKindsAskTheProviderWithValue0AndIgnoreTheComparer) {
  MetaConditionRules rules;
  rules.w.quests.PassedUpTo = 12;
  rules.w.quests.PreviouslyUpTo = 3;
  for (const int comparer : {0, 1, 2, 9}) {
    EXPECT_TRUE(rules.Check(EConditionType::RequiredQuest, comparer, 12));
    EXPECT_FALSE(rules.Check(EConditionType::RequiredQuest, comparer, 13));
    EXPECT_TRUE(rules.Check(EConditionType::QuestCompeteNumber, comparer, 3));
    EXPECT_FALSE(rules.Check(EConditionType::QuestCompeteNumber, comparer, 4));
  }
  EXPECT_EQ(rules.w.quests.AskedCompleted.front(), 12);
  EXPECT_EQ(rules.w.quests.AskedPreviously.back(), 4);
}

TEST(MetaConditions, FeedbackCooldownDaysSupportsOnlyMoreThan) {
  MetaConditionRules rules;
  // Exactly 3 days have passed, so more than 2 holds and more than 3 does not. The other comparers
  // fail even where the numbers would fit: 3 is less than 100 and equal to 3.
  rules.w.feedback.LastShow = rules.w.clock.Now - TimeSpan::FromDays(3);
  EXPECT_TRUE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::MoreThan, 2));
  EXPECT_FALSE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::MoreThan, 3)) << "not at the moment";
  EXPECT_FALSE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::LessThan, 100));
  EXPECT_FALSE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::Equal, 3));
  rules.w.feedback.LastShow = DateTime::MinValue;
  EXPECT_TRUE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::MoreThan, 30)) << "never shown";
  EXPECT_FALSE(rules.Check(EConditionType::FeedbackCooldownDays, ECompareType::MoreThan, INT32_MAX))
      << "a cooldown past the end of time never ends";
}

}  // namespace
