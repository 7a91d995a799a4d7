/*
 * Checks the number comparer, the registry that finds a condition by kind, and the checker that
 * evaluates one rule, a list or groups of lists. Scripted conditions stand in for real kinds: they
 * answer from the rule itself and count how often they are asked, which makes early stopping
 * visible. A list needs all its rules to hold, while groups need one list that holds, and the
 * checker reports which one through a pointer. Kinds missing from the registry make a rule false.
 */
#include "config/conditions/conditions_checker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using config::ConditionData;
using config::ConditionDataComparer;
using config::ConditionDataGroups;
using config::ConditionDataList;
using config::ConditionsChecker;
using config::ConditionStorage;
using config::ECompareType;
using config::EConditionType;

// A kind whose answer is its rule's Value0 (1 holds), counting how often it is asked.
class ScriptedCondition : public config::ICondition {
 public:
  explicit ScriptedCondition(EConditionType type) : _type(type) {}
  EConditionType ConditionType() const override { return _type; }
  // The count goes up before the answer is given, so rules that fail are counted too.
  bool CheckCondition(const ConditionData& data) override {
    ++Asked;
    return data.Value0 == 1;
  }
  int Asked = 0;

 private:
  EConditionType _type;
};

ConditionData Rule(EConditionType type, bool holds) {
  return ConditionData{type, ECompareType::Equal, holds ? 1 : 0, {}};
}
// The cast allows numbers that no enum member has. Value0 is 1, so a scripted condition that was
// asked would say yes, and false means none was found.
ConditionData RuleOfKind(std::int32_t kind) {
  return ConditionData{static_cast<EConditionType>(kind), ECompareType::Equal, 1, {}};
}

// value is the number a kind has read and value0 the number in the rule, so comparer 0 asks
// whether value is less than value0.
struct CompareCase {
  std::int32_t comparer;
  std::int32_t value;
  std::int32_t value0;
  bool expected;
};

TEST(ConditionDataComparer, StrictComparisonsAndUnknownComparersFail) {
  // The unknown comparers 3, -1 and 99 get pairs that Equal, LessThan and MoreThan would accept,
  // so falling back to a known comparer would show. The last two rows use the ends of the range,
  // where comparing by subtraction would overflow.
  const std::vector<CompareCase> cases = {
      {0, 5, 5, false},
      {0, 4, 5, true},
      {0, -1, 0, true},
      {1, 5, 5, false},
      {1, 6, 5, true},
      {2, 5, 5, true},
      {2, 4, 5, false},
      {3, 5, 5, false},
      {-1, 4, 5, false},
      {99, 6, 5, false},
      {0, INT32_MIN, INT32_MAX, true},
      {1, INT32_MAX, INT32_MIN, true},
  };
  ConditionDataComparer comparer;
  for (const auto& c : cases) {
    ConditionData data{EConditionType::Level, static_cast<ECompareType>(c.comparer), c.value0, {}};
    EXPECT_EQ(comparer.CheckValueCondition(c.value, data), c.expected)
        << "comparer " << c.comparer << ", value " << c.value << ", Value0 " << c.value0;
  }
}

class ConditionsCheckerTest : public ::testing::Test {
 protected:
  ScriptedCondition level{EConditionType::Level};
  ScriptedCondition currency{EConditionType::Currency};
  // The order of these members matters. The registry is given pointers to the two conditions and
  // the checker is built on the registry, so each must be declared after what it uses.
  ConditionStorage registry{{&level, &currency}};
  ConditionsChecker checker{registry};
};

TEST_F(ConditionsCheckerTest, OneRuleAsksItsKind) {
  EXPECT_TRUE(checker.CheckCondition(Rule(EConditionType::Level, true)));
  EXPECT_FALSE(checker.CheckCondition(Rule(EConditionType::Currency, false)));
  EXPECT_EQ(level.Asked, 1);
  EXPECT_EQ(currency.Asked, 1);
}

TEST_F(ConditionsCheckerTest, UnregisteredKindsAreFalseInEveryForm) {
  // 3 is a real kind that is just not registered here, while the others lie outside the kinds the
  // installers bind.
  for (const std::int32_t kind : {0, 19, 3, 38, -1}) {
    EXPECT_FALSE(checker.CheckCondition(RuleOfKind(kind))) << kind;
    EXPECT_FALSE(checker.CheckConditions(ConditionDataList{RuleOfKind(kind)})) << kind;
    // The first rule holds, so the result depends on the unknown one: it must fail the list and
    // not be skipped.
    EXPECT_FALSE(checker.CheckConditions(ConditionDataList{Rule(EConditionType::Level, true), RuleOfKind(kind)}))
        << kind;
    const ConditionDataGroups groups{{RuleOfKind(kind)}};
    // Starts out pointing at a group, to show that a failed check clears it.
    const ConditionDataList* chain = &groups[0];
    EXPECT_FALSE(checker.CheckConditions(groups, chain)) << kind;
    EXPECT_EQ(chain, nullptr);
  }
}

TEST_F(ConditionsCheckerTest, ListHoldsWhenEveryRuleHoldsAndStopsAtTheFirstThatFails) {
  // A list without rules holds, so a feature with no conditions is open.
  EXPECT_TRUE(checker.CheckConditions(ConditionDataList{}));
  EXPECT_TRUE(checker.CheckConditions(
      ConditionDataList{Rule(EConditionType::Level, true), Rule(EConditionType::Currency, true)}));
  // The checks above already asked both conditions, so the counts start again from zero.
  level.Asked = currency.Asked = 0;
  EXPECT_FALSE(checker.CheckConditions(
      ConditionDataList{Rule(EConditionType::Level, false), Rule(EConditionType::Currency, true)}));
  EXPECT_EQ(level.Asked, 1);
  EXPECT_EQ(currency.Asked, 0) << "the second rule is never evaluated";
  EXPECT_FALSE(checker.CheckConditions(
      ConditionDataList{Rule(EConditionType::Level, true), Rule(EConditionType::Currency, false)}));
}

TEST_F(ConditionsCheckerTest, GroupsReportTheFirstGroupThatHolds) {
  const ConditionDataList* chain = nullptr;

  const ConditionDataGroups falseThenTrue{{Rule(EConditionType::Level, false)},
                                          {Rule(EConditionType::Level, true)},
                                          {Rule(EConditionType::Currency, true)}};
  EXPECT_TRUE(checker.CheckConditions(falseThenTrue, chain));
  // The pointer refers to the caller's own group, not to a copy, so it is valid only while those
  // groups exist unchanged.
  EXPECT_EQ(chain, &falseThenTrue[1]);
  EXPECT_EQ(currency.Asked, 0) << "later groups are not evaluated";

  const ConditionDataGroups onlyFalse{{Rule(EConditionType::Level, false)}};
  // chain still points at a group from the previous call. A failed check has to overwrite it with
  // null.
  EXPECT_FALSE(checker.CheckConditions(onlyFalse, chain));
  EXPECT_EQ(chain, nullptr);

  const ConditionDataGroups none;
  chain = &onlyFalse[0];
  // With no groups the check holds but there is no group to report. A true result therefore does
  // not guarantee a pointer, and callers must test it before use.
  EXPECT_TRUE(checker.CheckConditions(none, chain));
  EXPECT_EQ(chain, nullptr);

  const ConditionDataGroups oneEmpty{{}};
  // One empty group differs from no groups: its empty list holds, so it is reported as the match.
  EXPECT_TRUE(checker.CheckConditions(oneEmpty, chain));
  EXPECT_EQ(chain, &oneEmpty[0]);
}

TEST(ConditionStorage, TheKindRegisteredLaterAnswers) {
  ScriptedCondition first{EConditionType::Level};
  ScriptedCondition second{EConditionType::Level};
  ConditionStorage registry{{&first, &second}};
  // Both conditions claim the same kind, and the later pointer in the list takes the place of the
  // earlier one. A kind nobody registered gives null.
  EXPECT_EQ(registry.GetCondition(EConditionType::Level), &second);
  EXPECT_EQ(registry.GetCondition(EConditionType::Currency), nullptr);
}

}  // namespace
