/*
 * Checks the special offer rules against scripted facts: recent activity, showing counts, purchase
 * of the last offer, and price checks read from text. Each test fills the fakes inside a Rules
 * world and then asks Check for a condition kind, a comparer, a number and, where needed, a text.
 * Rules that simply compare a number go through one shared parameterized test, and the rest have
 * tests of their own. Comparers appear as plain numbers in places: the expected results show 0 as
 * less than, 1 as greater than and 2 as equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/condition_fakes.h"
#include "shop/special_offers_condition_fakes.h"

namespace {

using condition_fakes::Purchases;
using config::ECompareType;
using config::EConditionType;
using engine::DateTime;
using engine::TimeSpan;
using World = condition_fakes::WorldWith<condition_fakes::SpecialOfferFacts>;
using Rules = condition_fakes::Rules<World>;
using CompareKind = condition_fakes::CompareKind<World>;

// The table is a function-local static, so it is built on first use and is ready whenever the
// suite below asks for it. Returning a reference is sound because the static lives until the
// program ends.
const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
      {"MinutesActivitySinceLastOffer", EConditionType::MinutesActivitySinceLastOffer, "",
       [](World& w, std::int32_t v) { w.offersDebug.Minutes = v; }, true},
      {"ShowOfferCount", EConditionType::ShowOfferCount, "offer_a",
       [](World& w, std::int32_t v) {
         // Builds a count of v by adding v showings. The running offer is deliberately another
         // one, offer_b: were offer_a itself running, the rule would hold at once and its count
         // would never be compared.
         for (int i = 0; i < v; ++i) w.offers.ShowHistory.emplace_back("offer_a", w.clock.Now);
         w.offers.Stored.push_back(condition_fakes::OfferOf("offer_b"));
       },
       false},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  condition_fakes::ExpectComparesTheNumberItReadsStrictly(GetParam());
}

// Names each instance after its row, so the names have to be unique and limited to letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(SpecialOffersConditions, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

TEST(SpecialOffersConditions, LastOfferIsPurchasedComparesThePurchaseWithTheLastShowing) {
  const DateTime shown = DateTime(2024, 3, 10, 9, 0);
  struct Case {
    const char* name;
    bool anyShown;
    std::optional<DateTime> bought;
    bool purchased;
  };
  // The rows bracket the boundary: a purchase one tick before the showing does not count, and one
  // at the very same time does.
  for (const Case& c : std::vector<Case>{{"nothing shown", false, std::nullopt, false},
                                         {"shown, never bought", true, std::nullopt, false},
                                         {"bought before showing", true, shown - TimeSpan::FromTicks(1), false},
                                         {"bought at the showing", true, shown, true},
                                         {"bought after showing", true, shown + TimeSpan::FromHours(1), true}}) {
    Rules rules;
    if (c.anyShown) {
      // The first entry carries a time one day later than the second. The rule must still take
      // "last", because the last showing is decided by position in the history and not by time.
      rules.w.offers.ShowHistory.emplace_back("older", shown + TimeSpan::FromDays(1));
      rules.w.offers.ShowHistory.emplace_back("last", shown);
    }
    if (c.bought) Purchases(rules.w, 1, "last", *c.bought);
    // A positive Value0 asks whether the last offer was purchased; 1 and 2 mean the same.
    for (const std::int32_t value0 : {1, 2}) {
      EXPECT_EQ(rules.Check(EConditionType::LastOfferIsPurchased, 2, value0), c.purchased) << c.name;
    }
    // Zero and below ask the opposite. With nothing shown at all, the offer counts as not
    // purchased, so 0 holds and 1 does not.
    for (const std::int32_t value0 : {0, -1}) {
      EXPECT_EQ(rules.Check(EConditionType::LastOfferIsPurchased, 2, value0), !c.purchased) << c.name;
    }
  }
}

TEST(SpecialOffersConditions, PriceChecksParseADecimalPointNumberInSinglePrecision) {
  Rules rules;
  // The two counts differ, so the AskedCount check below also proves that each kind reads its own
  // setting.
  rules.w.offersTriggers.Data._maxCheckCountPerBuy = 3;
  rules.w.offersTriggers.Data._avgCheckCountPerBuy = 7;
  rules.w.offersDebug.MaxCheck = 4.99f;
  rules.w.offersDebug.AvgCheck = 2.5f;
  struct Case {
    EConditionType kind;
    std::int32_t comparer;
    const char* text;
    bool expected;
  };
  // Each row compares the scripted figure on the left with the parsed text on the right: MaxCheck
  // 4.99 with comparer 0 and "5" asks whether 4.99 < 5. A comma between digits is skipped, so
  // "1,000.5" is 1000.5. Text that is no number makes the rule fail, as does comparer 3.
  for (const Case& c : std::vector<Case>{
           {EConditionType::MaxCheck, 2, "4.99", true},     {EConditionType::MaxCheck, 2, " 4.990 ", true},
           {EConditionType::MaxCheck, 2, "4.98999", false}, {EConditionType::MaxCheck, 0, "5", true},
           {EConditionType::MaxCheck, 1, "4.98", true},     {EConditionType::MaxCheck, 1, "4.99", false},
           {EConditionType::MaxCheck, 1, "-1", true},       {EConditionType::MaxCheck, 1, "(1)", true},
           {EConditionType::MaxCheck, 1, "1-", true},       {EConditionType::MaxCheck, 0, "1,000.5", true},
           {EConditionType::MaxCheck, 0, "5e0", true},      {EConditionType::MaxCheck, 0, "Infinity", true},
           {EConditionType::MaxCheck, 2, "NaN", false},     {EConditionType::MaxCheck, 3, "4.99", false},
           {EConditionType::MaxCheck, 2, "4,99", false},  // a group separator: 499
           {EConditionType::MaxCheck, 0, "4,99", true},     {EConditionType::MaxCheck, 0, "", false},
           {EConditionType::MaxCheck, 0, "five", false},    {EConditionType::MaxCheck, 0, "5.0.0", false},
           {EConditionType::MaxCheck, 0, ".", false},       {EConditionType::MaxCheck, 0, ",5", false},
           {EConditionType::MaxCheck, 0, "1e", false},      {EConditionType::AverageCheck, 2, "2.5", true},
           {EConditionType::AverageCheck, 0, "2.5", false}, {EConditionType::AverageCheck, 1, "2.4", true},
       }) {
    // Reset for each row, so that a count left by the previous row cannot satisfy the check.
    rules.w.offersDebug.AskedCount = -1;
    // The number 12345 must not matter: "4.99" still compares equal to 4.99, so the price comes
    // from the text.
    EXPECT_EQ(rules.Check(c.kind, c.comparer, 12345, c.text), c.expected) << c.text;
    // Checked for rows that hold, since those must have read the figure. A row that fails on its
    // text need not have asked for it.
    if (c.expected) {
      EXPECT_EQ(rules.w.offersDebug.AskedCount, c.kind == EConditionType::MaxCheck ? 3 : 7);
    }
  }
  // The double 4.99 narrowed to float must equal the parsed text, so the text has to be brought to
  // single precision before comparing. Compared as doubles, the two would differ.
  rules.w.offersDebug.MaxCheck = static_cast<float>(4.99);
  EXPECT_TRUE(rules.Check(EConditionType::MaxCheck, 2, 0, "4.99"));
  // The very next float above 4.99 already breaks equality.
  rules.w.offersDebug.MaxCheck = std::nextafter(4.99f, 5.0f);
  EXPECT_FALSE(rules.Check(EConditionType::MaxCheck, 2, 0, "4.99")) << "no tolerance";
}

TEST(SpecialOffersConditions, ShowOfferCountHoldsAtOnceForARunningOffer) {
  Rules rules;
  // One showing of an offer that is also running, so counting and the shortcut for running offers
  // give different answers.
  rules.w.offers.ShowHistory.emplace_back("pack", rules.w.clock.Now);
  rules.w.offers.Stored.push_back(condition_fakes::OfferOf("pack"));
  // By counting, 1 == 0 would be false. The rule holds because "pack" is running.
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 0, "pack"));
  // Comparer 9 is not one of the comparers used elsewhere here, yet the rule holds, so the running
  // offer is looked for before the comparer matters.
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, 9, 0, "pack"));
  // "Pack" is neither running nor in the history, so its count is 0 and equality with 1 fails.
  EXPECT_FALSE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 1, "Pack")) << "ids are exact";
  rules.w.offers.ShowHistory.emplace_back("other", rules.w.clock.Now);
  // "other" has one showing and is not running, so the count decides: 1 == 0 fails here and 1 == 1
  // holds below.
  EXPECT_FALSE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 0, "other")) << "shown, not running";
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 1, "other"));
}

}  // namespace
