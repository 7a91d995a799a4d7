/*
 * Checks each condition kind against a fake world of counters, purchases, a clock and event
 * reporters. Kinds that compare a number share one parameterised test, driven by a table whose
 * rows put the world into a state where the kind should read a given number. Kinds with rules of
 * their own, such as dates, event names and switches, get separate tests that change the world and
 * then ask a rule through Rules::Check. World state carries over between checks within a test, so
 * the order of changes and checks matters there.
 */
#include "config/conditions/condition_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "condition_fakes.h"
#include "engine/di/container.h"

namespace {

using config::ConditionData;
using config::ECompareType;
using config::EConditionType;
using engine::DateTime;
using engine::TimeSpan;

using World = condition_fakes::World;
using Rules = condition_fakes::Rules<World>;
using CompareKind = condition_fakes::CompareKind<World>;
using condition_fakes::Purchases;
using condition_fakes::Spread;

// One row per comparing kind: a test name, the kind, the rule's text, a function that makes the
// kind read v, and a flag. The flag is false in the three rows whose number is a count of purchase
// records. A new comparing kind needs a row here to get the shared checks.
const std::vector<CompareKind>& CompareKinds() {
  static const std::vector<CompareKind> kinds = {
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
         // Only the v purchases with the exact id may count. With v = 5 the history holds eight
         // records, and the kind must still read 5, so ids that differ in case are different
         // offers.
         Purchases(w, v, "offer_a", w.clock.Now);
         Purchases(w, 2, "Offer_A", w.clock.Now);
         Purchases(w, 1, "offer_b", w.clock.Now);
       },
       false},
      {"OfferCooldownHours", EConditionType::OfferCooldownHours, "offer_a",
       [](World& w, std::int32_t v) {
         // The kind reads the hours part of the elapsed time, not the total, so three whole days
         // must leave the number at v.
         Purchases(w, 1, "offer_a", w.clock.Now - Spread(v, TimeSpan::FromHours(1), TimeSpan::FromDays(3)));
       },
       true},
      {"LoseToPushOffer", EConditionType::LoseToPushOffer, "",
       [](World& w, std::int32_t v) { w.counters.AddLoseCount(v); }, true},
      {"BuyToPushOfferAmount", EConditionType::BuyToPushOfferAmount, "24",
       [](World& w, std::int32_t v) {
         // Exactly 24 hours ago counts; a tick earlier does not.
         Purchases(w, v, "a", w.clock.Now - TimeSpan::FromHours(24));
         // These three lie one tick outside the window, so counting any of them would make the
         // number larger than v.
         Purchases(w, 3, "b", w.clock.Now - TimeSpan::FromHours(24) - TimeSpan::FromTicks(1));
       },
       false},
      {"MissDayCount", EConditionType::MissDayCount, "",
       [](World& w, std::int32_t v) {
         // 23 hours are less than a day, so the number of whole days must stay v.
         w.gameInfo.SetTimeSinceLastGame(Spread(v, TimeSpan::FromDays(1), TimeSpan::FromHours(23)));
       },
       true},
      {"DayStreakCount", EConditionType::DayStreakCount, "",
       [](World& w, std::int32_t v) {
         // The extra five hours are a fraction of a day and must be dropped as well.
         w.gameInfo.SetDayStreakTime(Spread(v, TimeSpan::FromDays(1), TimeSpan::FromHours(5)));
       },
       true},
      {"SessionLevelWin", EConditionType::SessionLevelWin, "",
       [](World& w, std::int32_t v) { w.session.SetSessionLevelsCompleted(v); }, true},
      {"FirstBuy", EConditionType::FirstBuy, "", [](World& w, std::int32_t v) { Purchases(w, v, "x", w.clock.Now); },
       false},
      {"EventTimeLeft", EConditionType::EventTimeLeft, "BattlePass",
       [](World& w, std::int32_t v) {
         // The reporter has to be active, because the kind answers false for an inactive event
         // whatever time is left.
         w.battlePass.Active = true;
         w.battlePass.Left = Spread(v, TimeSpan::FromHours(1), TimeSpan::FromMinutes(59));
       },
       true},
  };
  return kinds;
}

class ComparingKind : public ::testing::TestWithParam<CompareKind> {};

TEST_P(ComparingKind, ComparesTheNumberItReadsStrictly) {
  condition_fakes::ExpectComparesTheNumberItReadsStrictly(GetParam());
}

// The row name becomes part of the test name. GoogleTest requires these names to be unique and
// made of letters and digits, so a row name cannot contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(ConditionKinds, ComparingKind, ::testing::ValuesIn(CompareKinds()),
                         [](const ::testing::TestParamInfo<CompareKind>& info) { return info.param.name; });

TEST(ConditionKinds, TheMetaInstallerBindsConfigurationsOwnKinds) {
  Rules rules;
  // The comparison covers order as well as content, so the numbers are listed in ascending order.
  // Binding another kind in the installer means adding its number here.
  EXPECT_EQ(rules.KnownKinds(),
            (std::vector<std::int32_t>{2, 3, 4, 5, 6, 8, 9, 10, 11, 22, 23, 24, 27, 28, 30, 31, 32, 33, 35, 36, 37}));
}

TEST(ConditionKinds, CurrentDateTimeOpensAndClosesAWindow) {
  Rules rules;
  // Now equals the rule's time exactly, so neither strict comparison holds. Equal fails too,
  // although the two moments are the same: this kind supports only before and after.
  rules.w.clock.Now = DateTime(2024, 1, 31, 10, 0);
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, "01/31/2024 10:00"))
      << "not at the very minute";
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, "01/31/2024 10:00"));
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::Equal, 0, "01/31/2024 10:00"));
  // A single tick past the minute is enough for MoreThan, so the comparison uses the full
  // precision of the clock.
  rules.w.clock.Now = rules.w.clock.Now + TimeSpan::FromTicks(1);
  EXPECT_TRUE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, "01/31/2024 10:00"));
  EXPECT_TRUE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, "02/01/2024 00:00"));
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::Equal, 0, "01/31/2024 10:00"));
  // The date is long past, but a comparer that is neither LessThan nor MoreThan still gives false.
  EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, 5, 0, "01/01/2000 00:00"));
  // The text needs two-digit months and days and a time. Both directions are asked because a bad
  // text replaced by some default date would satisfy one of them.
  for (const char* text : {"1/31/2024 10:00", "", "2024-01-31 10:00", "13/01/2024 10:00", "01/31/2024"}) {
    EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::MoreThan, 0, text)) << text;
    EXPECT_FALSE(rules.Check(EConditionType::CurrentDateTime, ECompareType::LessThan, 0, text)) << text;
  }
}

TEST(ConditionKinds, OfferCooldownHoursReadsTheHoursComponent) {
  Rules rules;
  // 21 hours ago has an hours part of 21, which is more than 20.
  Purchases(rules.w, 1, "pack", rules.w.clock.Now - TimeSpan::FromHours(21));
  EXPECT_TRUE(rules.Check(EConditionType::OfferCooldownHours, ECompareType::MoreThan, 20, "pack"));
  Rules later;
  // 25 hours are one day and one hour, so the hours part is 1. A rule that held after 21 hours
  // therefore stops holding after a full day.
  Purchases(later.w, 1, "pack", later.w.clock.Now - TimeSpan::FromHours(25));
  EXPECT_FALSE(later.Check(EConditionType::OfferCooldownHours, ECompareType::MoreThan, 20, "pack")) << "reads 1";
  EXPECT_TRUE(later.Check(EConditionType::OfferCooldownHours, ECompareType::Equal, 1, "pack"));
  // Never bought: measured from the year 1, so the hours of the day of now.
  EXPECT_TRUE(later.Check(EConditionType::OfferCooldownHours, ECompareType::Equal, 12, "never"));
}

TEST(ConditionKinds, IsFirstStartEventAsksTheEventOfThatType) {
  Rules rules;
  rules.w.duck.Started = true;
  // Value0 states the expected answer: 1 asks that this is a first start, 0 that it is not. The
  // comparer 9 is no known one and does not matter to this kind.
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "EventDuck"));
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "eventduck"));
  // The event can be given by its name in any case or by its number.
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, "0"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, "EventDuck"));
  // Values other than 0 and 1 fail whether the event reports a first start or not. The check is
  // repeated below with the flag off.
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 2, "EventDuck"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, -1, "EventDuck"));
  rules.w.duck.Started = false;
  EXPECT_TRUE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, "EventDuck"));
  EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 2, "EventDuck"));
  // No bound event matches these texts. Both Value0 0 and 1 must fail, so a missing event is not
  // taken for one that answers no.
  for (const char* text : {"EventTrain", "6", "EventChain", "Duck", "", "7"}) {
    EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 0, text)) << text;
    EXPECT_FALSE(rules.Check(EConditionType::IsFirstStartEvent, 9, 1, text)) << text;
  }
}

TEST(ConditionKinds, BuyToPushOfferAmountNeedsAWholeNumberOfHours) {
  Rules rules;
  // Two purchases lie three hours back and one lies two hours ahead. The kind counts everything
  // from the start of its window onwards, with no upper end.
  Purchases(rules.w, 2, "a", rules.w.clock.Now - TimeSpan::FromHours(3));
  Purchases(rules.w, 1, "a", rules.w.clock.Now + TimeSpan::FromHours(2));
  // The window starts three hours ago, inclusive, so it takes in the two past purchases and the
  // future one, 3 in all. Spaces around the number and a plus sign are accepted.
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 3, " +3 "));
  // Minus one hour puts the start an hour ahead of now, which leaves only the purchase two hours
  // ahead.
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 1, "-1"))
      << "a negative span looks into the future";
  // The largest 32-bit number of hours reaches back far beyond the year 1. The check must cope
  // with a start no date can express and still count all three.
  EXPECT_TRUE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::Equal, 3, "2147483647"));
  // Any count, even 0, is more than -1, so false can come only from the text not being a whole
  // 32-bit number.
  for (const char* text : {"", "3.5", "three", "3h", "2147483648", "+", "- 3"}) {
    EXPECT_FALSE(rules.Check(EConditionType::BuyToPushOfferAmount, ECompareType::MoreThan, -1, text)) << text;
  }
}

TEST(ConditionKinds, EventKindsFindTheReporterByItsExactId) {
  Rules rules;
  rules.w.battlePass.Active = true;
  // 23 hours 59 minutes reads as 23, because the fraction of an hour is dropped and not rounded.
  rules.w.battlePass.Left = TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59);
  // This kind ignores both comparer and Value0, so the nines do not matter.
  EXPECT_TRUE(rules.Check(EConditionType::EventActive, 9, 9, "BattlePass"));
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "battlepass"));
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "EventChain")) << "no reporter bound";
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, "MoneyBox")) << "bound, not active";
  EXPECT_FALSE(rules.Check(EConditionType::EventActive, 9, 9, ""));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, 24, "BattlePass"));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::Equal, 23, "BattlePass"));
  // Almost any number is less than INT32_MAX. False therefore shows that an inactive event yields
  // no number at all, not that it yields 0.
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, "MoneyBox"));
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, ""));
  // Left still holds 23:59, so only the activity flag can turn the answer to false.
  rules.w.battlePass.Active = false;
  EXPECT_FALSE(rules.Check(EConditionType::EventTimeLeft, ECompareType::LessThan, INT32_MAX, "BattlePass"));

  // The money box reports the largest duration while it runs.
  rules.w.moneyBox.Active = true;
  rules.w.moneyBox.Left = TimeSpan::MaxValue;
  // Computed from the type's own maximum and truncated the same way the kind drops part hours. It
  // must fit in 32 bits for the rule to express it.
  const auto hours = static_cast<std::int32_t>(std::trunc(TimeSpan::MaxValue.TotalHours()));
  EXPECT_TRUE(rules.Check(EConditionType::EventTimeLeft, ECompareType::Equal, hours, "MoneyBox"));
  EXPECT_TRUE(rules.Check(EConditionType::EventActive, 0, 0, "MoneyBox"));
}

TEST(ConditionKinds, CountStartSupportsOnlyLessAndMore) {
  Rules rules;
  // With a count of 2, "less than 3" and "more than 1" hold, while "more than 2" fails because the
  // comparison is strict.
  rules.w.room.Count = 2;
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "EventRoom"));
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 1, "eventroom"));
  EXPECT_TRUE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 1, "0"));
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::MoreThan, 2, "EventRoom"));
  // Equal fails for every value tried, including 2, which matches the count. A rule for exactly 2
  // needs a pair: more than 1 and less than 3.
  for (const std::int32_t value0 : {1, 2, 3}) {
    EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::Equal, value0, "EventRoom")) << value0;
  }
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "Room"));
  EXPECT_FALSE(rules.Check(EConditionType::CountStart, ECompareType::LessThan, 3, "1"));
}

TEST(ConditionKinds, SwitchesReadOnlyValue0) {
  Rules rules;
  // The table shows two readings of Value0. IsEnabled holds for the positive values, while the two
  // finish kinds hold only for 0.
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
    // Each row runs with the three known comparers and an unknown one, and with a meaningless
    // text, and the answer must not change.
    for (const int comparer : {0, 1, 2, 5}) {
      EXPECT_EQ(rules.Check(c.kind, comparer, c.value0, "anything"), c.expected)
          << static_cast<int>(c.kind) << " Value0 " << c.value0;
    }
  }
}

TEST(ConditionKinds, TwoEventsWithOneKeyAreABindingError) {
  condition_fakes::FakeReporter first{app::ELauncherType::BattlePass};
  condition_fakes::FakeReporter second{app::ELauncherType::BattlePass};
  // A duplicate key is refused in the constructor, unlike ConditionStorage, where the kind
  // registered later replaces the earlier one.
  EXPECT_THROW(config::EventActiveCondition({&first, &second}), std::invalid_argument);
  config::ConditionDataComparer comparer;
  EXPECT_THROW(config::EventTimeLeftCondition({&first, &second}, comparer), std::invalid_argument);
  // The two fakes differ in what they report but share the event type. The type alone is the key,
  // so they still clash.
  condition_fakes::FakeFirstStart duck1{config::EFirstStartEventType::EventDuck, true};
  condition_fakes::FakeFirstStart duck2{config::EFirstStartEventType::EventDuck, false};
  EXPECT_THROW(config::IsFirstStartEventCondition({&duck1, &duck2}), std::invalid_argument);
  condition_fakes::FakeCountStart room1{config::ECountEventType::EventRoom, 1};
  condition_fakes::FakeCountStart room2{config::ECountEventType::EventRoom, 2};
  EXPECT_THROW(config::CountStartCondition({&room1, &room2}), std::invalid_argument);
}

}  // namespace
