/*
 * Runs the currency, tool and pre-boost rules against balances set by hand. The table of kinds
 * gives each rule a setter that makes its number come out as a chosen value, and a shared check
 * compares through it. The tests after it cover how a currency is named in the rule's text and how
 * the three-part sums behave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "economy/currency_condition_fakes.h"

namespace {

using config::ECompareType;
using config::EConditionType;
using economy::ECurrencyType;
using World = condition_fakes::WorldWith<condition_fakes::CurrencyFacts>;
using Rules = condition_fakes::Rules<World>;
using CompareKind = condition_fakes::CompareKind<World>;

// The list is a function-local static, so it is built on the first call. The suite below asks for
// it during static initialization, when a plain global in another place might not be ready yet.
const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
      {"Currency", EConditionType::Currency, "coin",
       [](World& w, std::int32_t v) { w.currency.Balances[ECurrencyType::Coin] = v; }, true},
      {"ToolsCount", EConditionType::ToolsCount, "",
       [](World& w, std::int32_t v) {
         // The two tools add up to v: for v = 7 they hold 5 and 2. The 100 on a pre-boost would
         // push the result off v if the tool sum took it in.
         w.currency.Balances[ECurrencyType::Tool1] = v - 2;
         w.currency.Balances[ECurrencyType::Tool3] = 2;
         w.currency.Balances[ECurrencyType::PreBoost1] = 100;
       },
       true},
      {"PreboosCount", EConditionType::PreboosCount, "",
       [](World& w, std::int32_t v) {
         w.currency.Balances[ECurrencyType::PreBoost1] = 1;
         // Here 1 + (v - 3) + 2 gives v, so all three balances must be counted, and the tool's 100
         // must be left out.
         w.currency.Balances[ECurrencyType::PreBoost2] = v - 3;
         w.currency.Balances[ECurrencyType::PreBoost3] = 2;
         w.currency.Balances[ECurrencyType::Tool1] = 100;
       },
       true},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  condition_fakes::ExpectComparesTheNumberItReadsStrictly(GetParam());
}

// GoogleTest builds test names from these strings, so a new kind needs a unique name of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(CurrencyConditions, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

TEST(CurrencyConditions, CurrencyNamesAMemberInAnyCaseOrByNumber) {
  Rules rules;
  rules.w.currency.Balances[ECurrencyType::Coin] = 7;
  rules.w.currency.Balances[ECurrencyType::ExtraMovesToken] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "coin"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "COIN"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, " Coin "));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "5"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 2, "extramovestoken"));
  // Taken after the valid checks, so that only the reads made by the refused texts would show up
  // as a difference.
  const int reads = rules.w.currency.Reads;
  for (const char* text : {"", "Coins", "gold", "14", "5.0", "Coin,Star", "-"}) {
    for (const int comparer : {0, 1, 2}) {
      EXPECT_FALSE(rules.Check(EConditionType::Currency, comparer, comparer == 0 ? INT32_MAX : 0, text)) << text;
    }
  }
  EXPECT_EQ(rules.w.currency.Reads, reads) << "no balance is read for a text that names no currency";
}

TEST(CurrencyConditions, ToolsAndPreboostsAddTheirThreeBalances) {
  Rules rules;
  // 1 + 0 + 2 = 3, which is more than 2. Neither balance alone would pass, so the rule has to add
  // them.
  rules.w.currency.Balances[ECurrencyType::Tool1] = 1;
  rules.w.currency.Balances[ECurrencyType::Tool3] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::ToolsCount, ECompareType::MoreThan, 2));
  rules.w.currency.Balances[ECurrencyType::PreBoost1] = 1;
  rules.w.currency.Balances[ECurrencyType::PreBoost3] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::PreboosCount, ECompareType::MoreThan, 2));
  // Tool3 still holds 2, so the sum is 2147483647 + 2, which wraps in 32 bits to -2147483647, one
  // above the minimum.
  rules.w.currency.Balances[ECurrencyType::Tool1] = INT32_MAX;
  EXPECT_TRUE(rules.Check(EConditionType::ToolsCount, ECompareType::Equal, INT32_MIN + 1)) << "the sum wraps";
}

}  // namespace
