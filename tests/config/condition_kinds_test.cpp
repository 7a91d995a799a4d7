#include "config/conditions/condition_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "condition_fakes.h"
#include "config/conditions/condition_installers.h"
#include "engine/di/container.h"

namespace {

using condition_fakes::World;
using config::ConditionData;
using config::ECompareType;
using config::EConditionType;
using economy::ECurrencyType;
using engine::DateTime;
using engine::TimeSpan;

// Every kind bound as a home scene binds them (plus the level scene's pre-boost
// kinds), over a project scope holding the facts.
class Rules {
 public:
  Rules() {
    condition_fakes::BindWorld(project, w);
    config::CommonConditionInstaller(scene);
    config::MetaConditionInstaller(scene);
    config::TakePreBoostConditionInstaller(scene);
  }

  bool Check(EConditionType kind, std::int32_t comparer, std::int32_t value0, std::string text = {}) {
    return scene.Resolve<config::IConditionsChecker>().CheckCondition(
        ConditionData{kind, static_cast<ECompareType>(comparer), value0, std::move(text)});
  }
  bool Check(EConditionType kind, ECompareType comparer, std::int32_t value0, std::string text = {}) {
    return Check(kind, static_cast<std::int32_t>(comparer), value0, std::move(text));
  }

  World w;
  engine::di::Scope project{"project"};
  engine::di::Scope scene{"home", &project};
};

// v units, pushed a little further from zero by `extra`, so that cutting toward zero
// must give v back.
TimeSpan Spread(std::int32_t v, TimeSpan unit, TimeSpan extra) {
  const TimeSpan whole = TimeSpan::FromTicks(unit.Ticks() * v);
  return v < 0 ? whole - extra : whole + extra;
}

void Purchases(World& w, int count, const std::string& id, DateTime when) {
  for (int i = 0; i < count; ++i) w.history.RecordPurchase(when, id, 1.0f, storage::EOfferType::Normal);
}

struct CompareKind {
  const char* name;
  EConditionType kind;
  std::string text;
  std::function<void(World&, std::int32_t)> setFact;
  bool negativeFacts;
};

const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
      {"Currency", EConditionType::Currency, "coin",
       [](World& w, std::int32_t v) { w.currency.Balances[ECurrencyType::Coin] = v; }, true},
      {"Level", EConditionType::Level, "", [](World& w, std::int32_t v) { w.progress.SetLevel(v); }, true},
      {"Cohort", EConditionType::Cohort, "",
       [](World& w, std::int32_t v) { w.cohort.Cohort = static_cast<storage::ECohort>(v); }, true},
      {"WinStreak", EConditionType::WinStreak, "", [](World& w, std::int32_t v) { w.counters.SetWinCount(v); }, true},
      {"LoseStreak", EConditionType::LoseStreak, "", [](World& w, std::int32_t v) { w.counters.SetLoseCount(v); },
       true},
      {"DesignChange", EConditionType::DesignChange, "",
       [](World& w, std::int32_t v) { w.counters.SetDesignChangeCount(v); }, true},
      {"PurchaseOfferCount", EConditionType::PurchaseOfferCount, "offer_a",
       [](World& w, std::int32_t v) {
         Purchases(w, v, "offer_a", w.clock.Now);
         Purchases(w, 2, "Offer_A", w.clock.Now);
         Purchases(w, 1, "offer_b", w.clock.Now);
       },
       false},
      {"OfferCooldownHours", EConditionType::OfferCooldownHours, "offer_a",
       [](World& w, std::int32_t v) {
         Purchases(w, 1, "offer_a", w.clock.Now - Spread(v, TimeSpan::FromHours(1), TimeSpan::FromDays(3)));
       },
       true},
      {"FeedbackShownCount", EConditionType::FeedbackShownCount, "",
       [](World& w, std::int32_t v) { w.feedback.Shown = v; }, true},
      {"TakePreboostFailCount", EConditionType::TakePreboostFailCount, "",
       [](World& w, std::int32_t v) { w.preboost.Fail = v; }, true},
      {"TakePreboostRefuseCount", EConditionType::TakePreboostRefuseCount, "",
       [](World& w, std::int32_t v) { w.preboost.Closing = v; }, true},
      {"MinutesActivitySinceLastOffer", EConditionType::MinutesActivitySinceLastOffer, "",
       [](World& w, std::int32_t v) { w.offersDebug.Minutes = v; }, true},
      {"ShowOfferCount", EConditionType::ShowOfferCount, "offer_a",
       [](World& w, std::int32_t v) {
         for (int i = 0; i < v; ++i) w.offers.ShowHistory.emplace_back("offer_a", w.clock.Now);
         w.offers.Stored.push_back({"offer_b", storage::EOfferType::Normal, ""});
       },
       false},
      {"LoseToPushOffer", EConditionType::LoseToPushOffer, "",
       [](World& w, std::int32_t v) { w.counters.AddLoseCount(v); }, true},
      {"BuyToPushOfferAmount", EConditionType::BuyToPushOfferAmount, "24",
       [](World& w, std::int32_t v) {
         // Exactly 24 hours ago counts; a tick earlier does not.
         Purchases(w, v, "a", w.clock.Now - TimeSpan::FromHours(24));
         Purchases(w, 3, "b", w.clock.Now - TimeSpan::FromHours(24) - TimeSpan::FromTicks(1));
       },
       false},
      {"ToolsCount", EConditionType::ToolsCount, "",
       [](World& w, std::int32_t v) {
         w.currency.Balances[ECurrencyType::Tool1] = v - 2;
         w.currency.Balances[ECurrencyType::Tool3] = 2;
         w.currency.Balances[ECurrencyType::PreBoost1] = 100;
       },
       true},
      {"PreboosCount", EConditionType::PreboosCount, "",
       [](World& w, std::int32_t v) {
         w.currency.Balances[ECurrencyType::PreBoost1] = 1;
         w.currency.Balances[ECurrencyType::PreBoost2] = v - 3;
         w.currency.Balances[ECurrencyType::PreBoost3] = 2;
         w.currency.Balances[ECurrencyType::Tool1] = 100;
       },
       true},
      {"MissDayCount", EConditionType::MissDayCount, "",
       [](World& w, std::int32_t v) {
         w.gameInfo.SetTimeSinceLastGame(Spread(v, TimeSpan::FromDays(1), TimeSpan::FromHours(23)));
       },
       true},
      {"DayStreakCount", EConditionType::DayStreakCount, "",
       [](World& w, std::int32_t v) {
         w.gameInfo.SetDayStreakTime(Spread(v, TimeSpan::FromDays(1), TimeSpan::FromHours(5)));
       },
       true},
      {"SessionLevelWin", EConditionType::SessionLevelWin, "",
       [](World& w, std::int32_t v) { w.session.SetSessionLevelsCompleted(v); }, true},
      {"FirstBuy", EConditionType::FirstBuy, "", [](World& w, std::int32_t v) { Purchases(w, v, "x", w.clock.Now); },
       false},
      {"EventTimeLeft", EConditionType::EventTimeLeft, "BattlePass",
       [](World& w, std::int32_t v) {
         w.battlePass.Active = true;
         w.battlePass.Left = Spread(v, TimeSpan::FromHours(1), TimeSpan::FromMinutes(59));
       },
       true},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  const auto& kind = GetParam();
  struct Case {
    std::int32_t comparer;
    std::int32_t value0;
    bool expected;
  };
  {
    Rules rules;
    kind.setFact(rules.w, 5);
    for (const Case& c : std::vector<Case>{{0, 5, false},
                                           {0, 6, true},
                                           {1, 5, false},
                                           {1, 4, true},
                                           {2, 5, true},
                                           {2, 4, false},
                                           {2, 6, false},
                                           {3, 5, false},
                                           {-1, 6, false},
                                           {0, INT32_MIN, false},
                                           {1, INT32_MAX, false}}) {
      EXPECT_EQ(rules.Check(kind.kind, c.comparer, c.value0, kind.text), c.expected)
          << kind.name << " read 5, comparer " << c.comparer << ", Value0 " << c.value0;
    }
  }
  {
    Rules rules;
    kind.setFact(rules.w, 0);
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::Equal, 0, kind.text)) << kind.name << " read 0";
    EXPECT_FALSE(rules.Check(kind.kind, ECompareType::LessThan, 0, kind.text)) << kind.name << " read 0";
  }
  if (kind.negativeFacts) {
    Rules rules;
    kind.setFact(rules.w, -1);
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::LessThan, 0, kind.text)) << kind.name << " read -1";
    EXPECT_TRUE(rules.Check(kind.kind, ECompareType::Equal, -1, kind.text)) << kind.name << " read -1";
  }
}

INSTANTIATE_TEST_SUITE_P(ConditionKinds, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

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

TEST(ConditionKinds, CurrencyNamesAMemberInAnyCaseOrByNumber) {
  Rules rules;
  rules.w.currency.Balances[ECurrencyType::Coin] = 7;
  rules.w.currency.Balances[ECurrencyType::ExtraMovesToken] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "coin"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "COIN"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, " Coin "));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 7, "5"));
  EXPECT_TRUE(rules.Check(EConditionType::Currency, ECompareType::Equal, 2, "extramovestoken"));
  const int reads = rules.w.currency.Reads;
  for (const char* text : {"", "Coins", "gold", "14", "5.0", "Coin,Star", "-"}) {
    for (const int comparer : {0, 1, 2}) {
      EXPECT_FALSE(rules.Check(EConditionType::Currency, comparer, comparer == 0 ? INT32_MAX : 0, text)) << text;
    }
  }
  EXPECT_EQ(rules.w.currency.Reads, reads) << "no balance is read for a text that names no currency";
}

TEST(ConditionKinds, LastOfferIsPurchasedComparesThePurchaseWithTheLastShowing) {
  const DateTime shown = DateTime(2024, 3, 10, 9, 0);
  struct Case {
    const char* name;
    bool anyShown;
    std::optional<DateTime> bought;
    bool purchased;
  };
  for (const Case& c : std::vector<Case>{{"nothing shown", false, std::nullopt, false},
                                         {"shown, never bought", true, std::nullopt, false},
                                         {"bought before showing", true, shown - TimeSpan::FromTicks(1), false},
                                         {"bought at the showing", true, shown, true},
                                         {"bought after showing", true, shown + TimeSpan::FromHours(1), true}}) {
    Rules rules;
    if (c.anyShown) {
      rules.w.offers.ShowHistory.emplace_back("older", shown + TimeSpan::FromDays(1));
      rules.w.offers.ShowHistory.emplace_back("last", shown);
    }
    if (c.bought) Purchases(rules.w, 1, "last", *c.bought);
    for (const std::int32_t value0 : {1, 2}) {
      EXPECT_EQ(rules.Check(EConditionType::LastOfferIsPurchased, 2, value0), c.purchased) << c.name;
    }
    for (const std::int32_t value0 : {0, -1}) {
      EXPECT_EQ(rules.Check(EConditionType::LastOfferIsPurchased, 2, value0), !c.purchased) << c.name;
    }
  }
}

TEST(ConditionKinds, CurrentDateTimeOpensAndClosesAWindow) {
  Rules rules;
  rules.w.clock.Now = DateTime(2024, 1, 31, 10, 0);
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, "01/31/2024 10:00"))
      << "not at the very minute";
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, "01/31/2024 10:00"));
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::Equal, 0, "01/31/2024 10:00"));
  rules.w.clock.Now = rules.w.clock.Now + TimeSpan::FromTicks(1);
  EXPECT_TRUE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, "01/31/2024 10:00"));
  EXPECT_TRUE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, "02/01/2024 00:00"));
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::Equal, 0, "01/31/2024 10:00"));
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, 5, 0, "01/01/2000 00:00"));
  for (const char* text : {"1/31/2024 10:00", "", "2024-01-31 10:00", "13/01/2024 10:00", "01/31/2024"}) {
    EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, text)) << text;
    EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, text)) << text;
  }
}

TEST(ConditionKinds, OfferCooldownHoursReadsTheHoursComponent) {
  Rules rules;
  Purchases(rules.w, 1, "pack", rules.w.clock.Now - TimeSpan::FromHours(21));
  EXPECT_TRUE(rules.Check(EConditionType::OfferCooldownHours, ECompareType::MoreThan, 20, "pack"));
  Rules later;
  Purchases(later.w, 1, "pack", later.w.clock.Now - TimeSpan::FromHours(25));
  EXPECT_FALSE(later.Check(EConditionType::OfferCooldownHours, ECompareType::MoreThan, 20, "pack")) << "reads 1";
  EXPECT_TRUE(later.Check(EConditionType::OfferCooldownHours, ECompareType::Equal, 1, "pack"));
  // Never bought: measured from the year 1, so the hours of the day of now.
  EXPECT_TRUE(later.Check(EConditionType::OfferCooldownHours, ECompareType::Equal, 12, "never"));
}

TEST(ConditionKinds, QuestKindsAskTheProviderWithValue0AndIgnoreTheComparer) {
  Rules rules;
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

TEST(ConditionKinds, FeedbackCooldownDaysSupportsOnlyMoreThan) {
  Rules rules;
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

TEST(ConditionKinds, PriceChecksParseADecimalPointNumberInSinglePrecision) {
  Rules rules;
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
    rules.w.offersDebug.AskedCount = -1;
    EXPECT_EQ(rules.Check(c.kind, c.comparer, 12345, c.text), c.expected) << c.text;
    if (c.expected) {
      EXPECT_EQ(rules.w.offersDebug.AskedCount, c.kind == EConditionType::MaxCheck ? 3 : 7);
    }
  }
  rules.w.offersDebug.MaxCheck = static_cast<float>(4.99);
  EXPECT_TRUE(rules.Check(EConditionType::MaxCheck, 2, 0, "4.99"));
  rules.w.offersDebug.MaxCheck = std::nextafter(4.99f, 5.0f);
  EXPECT_FALSE(rules.Check(EConditionType::MaxCheck, 2, 0, "4.99")) << "no tolerance";
}

TEST(ConditionKinds, ShowOfferCountHoldsAtOnceForARunningOffer) {
  Rules rules;
  rules.w.offers.ShowHistory.emplace_back("pack", rules.w.clock.Now);
  rules.w.offers.Stored.push_back({"pack", storage::EOfferType::Normal, ""});
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 0, "pack"));
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, 9, 0, "pack"));
  EXPECT_FALSE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 1, "Pack")) << "ids are exact";
  rules.w.offers.ShowHistory.emplace_back("other", rules.w.clock.Now);
  EXPECT_FALSE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 0, "other")) << "shown, not running";
  EXPECT_TRUE(rules.Check(EConditionType::ShowOfferCount, ECompareType::Equal, 1, "other"));
}

TEST(ConditionKinds, IsFirstStartEventAsksTheEventOfThatType) {
  Rules rules;
  rules.w.duck.Started = true;
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "EventDuck"));
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "eventduck"));
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "0"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, "EventDuck"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 2, "EventDuck"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, -1, "EventDuck"));
  rules.w.duck.Started = false;
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, "EventDuck"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 2, "EventDuck"));
  for (const char* text : {"EventTrain", "6", "EventChain", "Duck", "", "7"}) {
    EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, text)) << text;
    EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, text)) << text;
  }
}

TEST(ConditionKinds, BuyToPushOfferAmountNeedsAWholeNumberOfHours) {
  Rules rules;
  Purchases(rules.w, 2, "a", rules.w.clock.Now - TimeSpan::FromHours(3));
  Purchases(rules.w, 1, "a", rules.w.clock.Now + TimeSpan::FromHours(2));
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 3, " +3 "));
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 1, "-1"))
      << "a negative span looks into the future";
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 3, "2147483647"));
  for (const char* text : {"", "3.5", "three", "3h", "2147483648", "+", "- 3"}) {
    EXPECT_FALSE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::MoreThan, -1, text)) << text;
  }
}

TEST(ConditionKinds, ToolsAndPreboostsAddTheirThreeBalances) {
  Rules rules;
  rules.w.currency.Balances[ECurrencyType::Tool1] = 1;
  rules.w.currency.Balances[ECurrencyType::Tool3] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::ToolsCount, ECompareType::MoreThan, 2));
  rules.w.currency.Balances[ECurrencyType::PreBoost1] = 1;
  rules.w.currency.Balances[ECurrencyType::PreBoost3] = 2;
  EXPECT_TRUE(rules.Check(EConditionType::PreboosCount, ECompareType::MoreThan, 2));
  rules.w.currency.Balances[ECurrencyType::Tool1] = INT32_MAX;
  EXPECT_TRUE(rules.Check(EConditionType::ToolsCount, ECompareType::Equal, INT32_MIN + 1)) << "the sum wraps";
}

TEST(ConditionKinds, HaveBundleAsksForTheExactLabel) {
  Rules rules;
  rules.w.fetchables.Labels = {"meta_day_2"};
  EXPECT_TRUE(rules.Check(EConditionType::HaveBundle, 7, -3, "meta_day_2"));
  EXPECT_FALSE(rules.Check(EConditionType::HaveBundle, 0, 0, "Meta_day_2"));
  EXPECT_FALSE(rules.Check(EConditionType::HaveBundle, 0, 0, ""));
}

TEST(ConditionKinds, EventKindsFindTheReporterByItsExactId) {
  Rules rules;
  rules.w.battlePass.Active = true;
  rules.w.battlePass.Left = TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59);
  EXPECT_TRUE(rules.Check(EConditionType::EventActive, 9, 9, "BattlePass"));
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "battlepass"));
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "EventChain")) << "no reporter bound";
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "MoneyBox")) << "bound, not active";
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, ""));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, 24, "BattlePass"));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::Equal, 23, "BattlePass"));
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, "MoneyBox"));
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, ""));
  rules.w.battlePass.Active = false;
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, "BattlePass"));

  // The money box reports the largest duration while it runs.
  rules.w.moneyBox.Active = true;
  rules.w.moneyBox.Left = TimeSpan::MaxValue;
  const auto hours = static_cast<std::int32_t>(std::trunc(TimeSpan::MaxValue.TotalHours()));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::Equal, hours, "MoneyBox"));
  EXPECT_TRUE(rules.Check(EConditionType::EventActive, 0, 0, "MoneyBox"));
}

TEST(ConditionKinds, CountStartSupportsOnlyLessAndMore) {
  Rules rules;
  rules.w.room.Count = 2;
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "EventRoom"));
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 1, "eventroom"));
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 1, "0"));
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 2, "EventRoom"));
  for (const std::int32_t value0 : {1, 2, 3}) {
    EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::Equal, value0, "EventRoom")) << value0;
  }
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "Room"));
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "1"));
}

TEST(ConditionKinds, SwitchesReadOnlyValue0) {
  Rules rules;
  struct Case {
    EConditionType kind;
    std::int32_t value0;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{EConditionType::IsEnabled, 1, true},
                                         {EConditionType::IsEnabled, 7, true},
                                         {EConditionType::IsEnabled, 0, false},
                                         {EConditionType::IsEnabled, -1, false},
                                         {EConditionType::SoftEventFinish, 0, true},
                                         {EConditionType::SoftEventFinish, 1, false},
                                         {EConditionType::SoftEventFinish, -1, false},
                                         {EConditionType::HardEventFinish, 0, true},
                                         {EConditionType::HardEventFinish, 1, false},
                                         {EConditionType::HardEventFinish, 2, false}}) {
    for (const int comparer : {0, 1, 2, 5}) {
      EXPECT_EQ(rules.Check(c.kind, comparer, c.value0, "anything"), c.expected)
          << static_cast<int>(c.kind) << " Value0 " << c.value0;
    }
  }
}

TEST(ConditionKinds, TwoEventsWithOneKeyAreABindingError) {
  condition_fakes::FakeReporter first{app::ELauncherType::BattlePass};
  condition_fakes::FakeReporter second{app::ELauncherType::BattlePass};
  EXPECT_THROW(config::EventActiveCondition({&first, &second}), std::invalid_argument);
  config::ConditionDataComparer comparer;
  EXPECT_THROW(config::EventTimeLeftCondition({&first, &second}, comparer), std::invalid_argument);
  condition_fakes::FakeFirstStart duck1{config::EFirstStartEventType::EventDuck, true};
  condition_fakes::FakeFirstStart duck2{config::EFirstStartEventType::EventDuck, false};
  EXPECT_THROW(config::IsFirstStartEventCondition({&duck1, &duck2}), std::invalid_argument);
  condition_fakes::FakeCountStart room1{config::ECountEventType::EventRoom, 1};
  condition_fakes::FakeCountStart room2{config::ECountEventType::EventRoom, 2};
  EXPECT_THROW(config::CountStartCondition({&room1, &room2}), std::invalid_argument);
}

}  // namespace
