/*
 * Checks which special offers may start, which running ones go on being shown, and when a slot is
 * free. The tests share one fixture, Selection, whose clock, random draw, rules, stored offers and
 * purchase log are set by hand. Run puts an offer into the stored state as started at the clock's
 * present time, and the selection, continue and slot questions are then asked against that state.
 * Moving the clock after Run is what makes an offer age, so the order of the two matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/special_offers_fixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using offers_fixture::Holds;
using offers_fixture::Ids;
using offers_fixture::Offer;
using shop::EOfferType;
using Strings = std::vector<std::string>;

// Offers are grouped by priority and one is drawn from each group. The group of priority 5 has two
// members, so the draw is asked for a range of 2 and index 1 picks fiveB; the group of priority 3
// asks for a range of 1 and can only give low. The groups come out from the highest priority down.
TEST(OfferSelection, OneOfferPerPriorityHighestFirstDrawnWithinEachGroup) {
  offers_fixture::Selection s;
  const std::vector<shop::SpecialOfferData> source = {Offer("low", 3), Offer("fiveA", 5), Offer("fiveB", 5)};
  s.draw.next = {1};
  EXPECT_EQ(Ids(s.ready.GetReadyToStartOffers(source)), (Strings{"fiveB", "low"}));
  EXPECT_EQ(s.draw.ranges, (std::vector<std::int32_t>{2, 1}));
  s.draw.next = {0};
  EXPECT_EQ(Ids(s.ready.GetReadyToStartOffers(source)), (Strings{"fiveA", "low"}));
}

TEST(OfferSelection, TypeCooldownAndRulesDecideWhatIsReady) {
  offers_fixture::Selection s;
  auto closedType = Offer("closed", 9, 2, EOfferType::Super);
  closedType.ConditionDatas = {Holds(true)};
  auto failing = Offer("failing", 8);
  // The rule that holds comes first, so the check has to go on to the second to fail the offer.
  // That makes two rules checked in all, and the offer of the closed type adds none because its
  // type is tested before its rules.
  failing.ConditionDatas = {Holds(true), Holds(false)};
  auto open = Offer("open", 1, 2, EOfferType::Holiday);
  // A type whose next show time is now is still closed; one a tick earlier is open.
  s.state.SetNextOfferTypeShowTime(EOfferType::Super, s.clock.Now);
  s.state.SetNextOfferTypeShowTime(EOfferType::Holiday, s.clock.Now - TimeSpan::FromTicks(1));
  EXPECT_EQ(Ids(s.ready.GetReadyToStartOffers({closedType, failing, open})), (Strings{"open"}));
  // The closed offer's rule was never looked at; the failing offer's two were.
  EXPECT_EQ(s.conditions.checked, 2);
}

// A cooldown is the configured number times SecondsPerTimeUnit: 30 units of 60 seconds put the
// next show 30 minutes ahead. First has no configured cooldown, so its time becomes now, and
// Holiday was never set and still reads as MinValue.
TEST(OfferSelection, TypeCooldownCountsConfiguredUnitsAndTreatsAMissingTypeAsNone) {
  offers_fixture::Selection s;
  s.data.controller.SecondsPerTimeUnit = 60;
  s.data.typeCooldowns[EOfferType::Super] = 30;
  s.typeCooldown.SetNextOfferTypeShowTime(EOfferType::Super);
  s.typeCooldown.SetNextOfferTypeShowTime(EOfferType::First);
  EXPECT_EQ(s.typeCooldown.GetNextOfferTypeShowTime(EOfferType::Super), s.clock.Now.AddMinutes(30));
  EXPECT_EQ(s.typeCooldown.GetNextOfferTypeShowTime(EOfferType::First), s.clock.Now);
  EXPECT_EQ(s.typeCooldown.GetNextOfferTypeShowTime(EOfferType::Holiday), DateTime::MinValue);
}

TEST(OfferSelection, ARunningOfferBlocksItsIdAndItsPriority) {
  offers_fixture::Selection s;
  s.Run(Offer("running", 4));
  // Same id with another priority, then another id with the same priority: either match alone is
  // enough to block.
  EXPECT_FALSE(s.currentInfo.IsOfferAbleToShow(Offer("running", 1)));
  EXPECT_FALSE(s.currentInfo.IsOfferAbleToShow(Offer("other", 4)));
  EXPECT_TRUE(s.currentInfo.IsOfferAbleToShow(Offer("other", 5)));

  // The list grows by one offer at a time, so each answer has one new cause: a priority already
  // running, then a rule that fails, then an offer that nothing holds back.
  s.data.offers = {Offer("samePriority", 4)};
  EXPECT_FALSE(s.ready.IsAnySpecialOfferReady());
  auto held = Offer("held", 6);
  held.ConditionDatas = {Holds(false)};
  s.data.offers.push_back(held);
  EXPECT_FALSE(s.ready.IsAnySpecialOfferReady());
  s.data.offers.push_back(Offer("free", 7));
  // Type cooldowns do not matter for this question.
  s.state.SetNextOfferTypeShowTime(EOfferType::Normal, s.clock.Now.AddDays(1));
  EXPECT_TRUE(s.ready.IsAnySpecialOfferReady());
}

TEST(OfferSelection, RunningOffersOrderedByDurationAndKnownByKind) {
  offers_fixture::Selection s;
  s.asset._blockCloseOffers = {EOfferType::Holiday};
  s.asset._ignoreSlotCooldownOffers = {config::EConditionType::LoseToPushOffer};
  s.Run(Offer("long", 1, 8));
  s.Run(Offer("shortA", 2, 2));
  s.Run(Offer("shortB", 3, 2));
  // The two offers of equal duration keep the order in which they were started.
  EXPECT_EQ(Ids(s.currentInfo.GetOffersOrderedByDuration()), (Strings{"shortA", "shortB", "long"}));
  ASSERT_NE(s.currentInfo.GetCurrentOffer("long"), nullptr);
  EXPECT_EQ(s.currentInfo.GetCurrentOffer("none"), nullptr);
  EXPECT_TRUE(s.currentInfo.IsBlockCloseOffer(EOfferType::Holiday));
  EXPECT_FALSE(s.currentInfo.IsBlockCloseOffer(EOfferType::Normal));
  auto pushed = Offer("pushed", 1);
  // The condition that skips the slot cooldown stands second, so the whole list has to be searched
  // and not only its first entry.
  pushed.ConditionDatas = {Holds(true), Holds(true, config::EConditionType::LoseToPushOffer)};
  EXPECT_TRUE(s.currentInfo.IsOfferIgnoreSlotCoolDown(pushed));
  EXPECT_FALSE(s.currentInfo.IsOfferIgnoreSlotCoolDown(Offer("plain", 1)));
}

// Four offers of two hours start together. A purchase five minutes after the start ends its offer,
// while one made a day before the start belongs to an earlier run and does not.
TEST(OfferSelection, ContinueShowFollowsFinishTimePurchasesAndTheBlockCloseFlag) {
  offers_fixture::Selection s;
  const DateTime start = s.clock.Now;
  s.Run(Offer("timed", 1, 2));
  auto blockClose = Offer("blockClose", 2, 2, EOfferType::Holiday);
  blockClose.IsBlockClose = true;
  s.Run(blockClose);
  s.Run(Offer("boughtAfter", 3, 2));
  s.Run(Offer("boughtBefore", 4, 2));
  s.purchases.RecordPurchase(start.AddMinutes(5), "boughtAfter", 1.0f, EOfferType::Normal);
  s.purchases.RecordPurchase(start.AddDays(-1), "boughtBefore", 1.0f, EOfferType::Normal);
  auto neverShown = Offer("neverShown", 5, 2);
  // Stored but never started, so it has no finish time and is missing from the offers to continue.
  s.state.AddOrChangeOffer(neverShown);

  s.clock.Now = start.AddHours(1);
  EXPECT_EQ(s.continueShow.GetFinishTime(s.state.GetStoredOffers()[0]), start.AddHours(2));
  EXPECT_EQ(s.continueShow.GetFinishTime(neverShown), DateTime::MinValue);
  EXPECT_EQ(Ids(s.continueShow.GetContinueShowOffers()), (Strings{"timed", "blockClose", "boughtBefore"}));
  EXPECT_EQ(s.continueShow.GetFinishedBlockClosedOffer(), nullptr);

  s.clock.Now = start.AddHours(2);  // the finish time itself ends the timed offers
  EXPECT_EQ(Ids(s.continueShow.GetContinueShowOffers()), (Strings{"blockClose"}));
  // The offer that blocks closing outlives its finish time, and only from that moment is it
  // reported here.
  ASSERT_NE(s.continueShow.GetFinishedBlockClosedOffer(), nullptr);
  EXPECT_EQ(s.continueShow.GetFinishedBlockClosedOffer()->OfferID, "blockClose");

  // The flag is changed in the stored record itself; the local blockClose is a separate object
  // that the controllers do not read.
  s.state.FindStoredOffer("blockClose")->IsBlockClose = false;
  EXPECT_TRUE(s.continueShow.GetContinueShowOffers().empty());
  EXPECT_EQ(s.continueShow.GetFinishedBlockClosedOffer(), nullptr);
}

// With the clock ten minutes before the recorded start, the start cannot tell old purchases from
// new ones. A purchase 30 seconds ago lies within the last minute and ends the offer; one two
// minutes ago does not.
TEST(OfferSelection, ClockSetBackComparesPurchasesWithAMinuteAgo) {
  offers_fixture::Selection s;
  const DateTime start = s.clock.Now;
  s.Run(Offer("offer", 1, 2));
  s.clock.Now = start.AddMinutes(-10);  // before the recorded start
  s.purchases.RecordPurchase(start.AddMinutes(-10).AddSeconds(-30), "offer", 1.0f, EOfferType::Normal);
  EXPECT_EQ(Ids(s.continueShow.GetContinueShowOffers()), (Strings{}));
  // Without this the recent purchase would still end the offer and hide the effect of the older
  // one.
  s.purchases.ClearPurchases();
  s.purchases.RecordPurchase(start.AddMinutes(-12), "offer", 1.0f, EOfferType::Normal);
  EXPECT_EQ(Ids(s.continueShow.GetContinueShowOffers()), (Strings{"offer"}));
}

TEST(OfferSelection, MustShowActualOfferOnlyUntilTheRunShowedOne) {
  offers_fixture::Selection s;
  std::vector<shop::SpecialOfferData> actual;
  EXPECT_FALSE(s.continueShow.IsMustShowActualOffer(actual));
  s.Run(Offer("offer", 1, 2));
  EXPECT_TRUE(s.continueShow.IsMustShowActualOffer(actual));
  EXPECT_EQ(Ids(actual), (Strings{"offer"}));
  s.showState.SetIsShowed(true);
  EXPECT_FALSE(s.continueShow.IsMustShowActualOffer(actual));
  // The list holds the offer although the answer is false, so a caller must go by the returned
  // value and not by whether the list is filled.
  EXPECT_EQ(Ids(actual), (Strings{"offer"}));
}

TEST(OfferSelection, SlotsAreBusyWhileNamedAndCoolUntilTheirNextShowTime) {
  offers_fixture::Selection s;
  EXPECT_EQ(s.slots.GetTotalSlotCount(), 2);
  EXPECT_FALSE(s.slots.IsSlotBusy(0));
  EXPECT_FALSE(s.slots.IsSlotCooldown(0));
  s.Run(Offer("offer", 1));
  EXPECT_TRUE(s.slots.IsSlotBusy(0));
  EXPECT_FALSE(s.slots.IsSlotBusy(1));
  // A slot is free again at the very moment of its next show time, unlike an offer type, which is
  // still closed at that moment.
  s.state.SetNextOfferShowTime(0, s.clock.Now);
  EXPECT_FALSE(s.slots.IsSlotCooldown(0));
  s.state.SetNextOfferShowTime(0, s.clock.Now.AddSeconds(1));
  EXPECT_TRUE(s.slots.IsSlotCooldown(0));
}

}  // namespace
