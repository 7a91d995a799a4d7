/*
 * Exercises the stored state of special offers: the history of showings, the cooldowns per slot
 * and per offer type, the running copies and the debug values. Most tests write through the
 * storage's methods and read back through its getters, while a small helper counts the notices
 * each write sends. Those counts matter as much as the values, since they show which writes
 * announce a change and which leave the record untouched. The last tests turn the whole record
 * into text and back, including a record with null fields.
 */
#include "shop/special_offers/special_offers_state.h"

#include <gtest/gtest.h>

#include <string>

#include "shop/special_offers_fixture.h"

namespace {

using engine::DateTime;
using offers_fixture::Offer;
using shop::EOfferType;
using shop::SpecialOffersStateStorage;

// `state` and the counters come before the subscriptions because members are built in declaration
// order and the callbacks write to the counters. The lambdas capture `this`, so an instance must
// not be moved.
struct Counted {
  SpecialOffersStateStorage state;
  int changes = 0;
  int offerChanges = 0;
  int cleared = 0;
  engine::Subscription a = state.OnDataChanged.Subscribe([this] { ++changes; });
  engine::Subscription b = state.OnOfferChange.Subscribe([this](const shop::SpecialOfferData&) { ++offerChanges; });
  engine::Subscription c = state.OnOffersCleared.Subscribe([this] { ++cleared; });
};

const DateTime kTen{2024, 3, 15, 10, 0};

TEST(SpecialOffersState, ShowHistoryKeepsFirstStartOrderAndUpdatesInPlace) {
  SpecialOffersStateStorage state;
  state.RecordShowing("a", 0, kTen);
  state.RecordShowing("b", 1, kTen.AddHours(1));
  state.RecordShowing("a", 0, kTen.AddHours(2));
  ASSERT_EQ(state.Data().History.size(), 2u);
  EXPECT_EQ(state.GetLastOfferShown(), "b");  // first started last, not started most recently
  EXPECT_EQ(state.GetLastTimeOfferShown("a"), kTen.AddHours(2));
  // The count follows history entries, not recordings: "a" was recorded twice but holds one entry.
  EXPECT_EQ(state.GetShowOfferCount("a"), 1);
  EXPECT_EQ(state.GetOfferShowSlotNumber("b"), 1);
  // Unknown offers and slots give marker values, -1 or `MinValue`, instead of failing.
  EXPECT_EQ(state.GetOfferShowSlotNumber("never"), -1);
  EXPECT_EQ(state.GetLastTimeSlotUsed(0), kTen.AddHours(2));
  EXPECT_EQ(state.GetLastTimeSlotUsed(5), DateTime::MinValue);
  EXPECT_EQ(state.GetLastTimeOfferShown("never"), DateTime::MinValue);
}

TEST(SpecialOffersState, CooldownWritesSaveOnlyWhenTheValueChanges) {
  Counted c;
  EXPECT_EQ(c.state.GetNextOfferTypeShowTime(EOfferType::Super), DateTime::MinValue);
  c.state.SetNextOfferShowTime(0, kTen);
  c.state.SetNextOfferShowTime(0, kTen);
  c.state.SetNextOfferTypeShowTime(EOfferType::Super, kTen);
  c.state.SetNextOfferTypeShowTime(EOfferType::Super, kTen);
  // The counter is already 0, so this is no change. Of the five writes so far, just the first for
  // the slot and the first for the type are announced.
  c.state.SetActivitySinceLastOffer(0);
  EXPECT_EQ(c.changes, 2);
  EXPECT_EQ(c.state.GetNextOfferShowTime(0), kTen);
  EXPECT_EQ(c.state.GetNextOfferTypeShowTime(EOfferType::Super), kTen);
  c.state.ClearOffersCooldowns();
  EXPECT_EQ(c.changes, 3);
  c.state.ClearOffersCooldowns();  // already empty: nothing to save
  EXPECT_EQ(c.changes, 3);
}

TEST(SpecialOffersState, RunningCopiesAreReplacedRemovedAndClearedWithTheirEvents) {
  Counted c;
  c.state.AddOrChangeOffer(Offer("a", 1));
  c.state.AddOrChangeOffer(Offer("b", 2));
  auto again = Offer("a", 7);
  c.state.AddOrChangeOffer(again);
  // A replaced copy moves to the end instead of keeping its place, unlike an entry in the show
  // history.
  ASSERT_EQ(offers_fixture::Ids(c.state.GetStoredOffers()), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(c.state.GetStoredOffers()[1].Priority, 7);
  EXPECT_EQ(c.offerChanges, 3);

  // Removing an offer that is not running announces nothing.
  c.state.RemoveOffer(Offer("missing", 0));
  EXPECT_EQ(c.changes, 3);
  EXPECT_EQ(c.offerChanges, 3);
  // The running copy itself may be handed in.
  c.state.RemoveOffer(c.state.GetStoredOffers()[0]);
  EXPECT_EQ(offers_fixture::Ids(c.state.GetStoredOffers()), (std::vector<std::string>{"a"}));
  EXPECT_EQ(c.offerChanges, 4);

  c.state.ClearCurrentOffers();
  c.state.ClearCurrentOffers();  // empty, and still announced
  EXPECT_TRUE(c.state.GetStoredOffers().empty());
  EXPECT_EQ(c.cleared, 2);
  // Three additions, one removal and two clears.
  EXPECT_EQ(c.changes, 6);
}

TEST(SpecialOffersState, WholeRecordSurvivesATextRoundTrip) {
  SpecialOffersStateStorage state;
  // The fields get distinctive values so that one lost in writing or reading makes the final
  // comparison fail.
  auto offer = Offer("pack", 3, 4, EOfferType::Holiday);
  offer.ConditionDatas = {offers_fixture::Holds(true)};
  offer.IsBlockClose = true;
  offer.Slot = 0;
  offer.DisplayData.IconVariant = "gift";
  offer.DisplayData.Discount = 50;
  offer.DisplayData.ShowOldPrice = 1;
  offer.Items = {economy::CurrencyItemData(economy::ECurrencyType::Coin, 900)};
  state.RecordShowing("pack", 0, kTen);
  state.AddOrChangeOffer(offer);
  state.SetNextOfferShowTime(0, kTen.AddDays(1));
  state.SetNextOfferTypeShowTime(EOfferType::Holiday, kTen.AddDays(2));
  state.SetActivitySinceLastOffer(12345);
  state.SetDebugAvgCheck(2.5f, true);
  state.SetDebugActivityInMinutes(90, false);

  shop::SpeciaOffersStateData read;
  ASSERT_TRUE(shop::ReadRecord(shop::WriteRecord(state.Data()), read));
  EXPECT_EQ(read, state.Data());
}

TEST(SpecialOffersState, AnOldRecordWithoutDebugFieldsReadsWithFreshOnes) {
  shop::SpeciaOffersStateData read;
  // A null list reads as empty and a null debug record as a default one. A root that is an array
  // instead of an object is refused.
  ASSERT_TRUE(shop::ReadRecord(
      R"({"History":[{"ShowTime":5,"OfferID":"a","Slot":0}],"CurrentFullOffers":null,"DebugState":null})", read));
  EXPECT_EQ(read.History.size(), 1u);
  EXPECT_TRUE(read.CurrentFullOffers.empty());
  EXPECT_EQ(read.DebugState, shop::DebugStateData{});
  EXPECT_FALSE(shop::ReadRecord("[1,2]", read));
}

}  // namespace
