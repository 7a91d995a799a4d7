/*
 * Checks the purchase history: RecordPurchase adds entries, and the totals, averages, maxima and
 * last-purchase queries are worked out from them. Some queries take a count of recent purchases,
 * where 0 or a count above the size means the whole history. A new purchase is saved first and
 * announced through OnChange afterwards. The remaining tests cover the empty history, the saved
 * JSON and loading through SetData, which raises no event.
 */
#include "storage/purchase_history.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records_fixture.h"

namespace {

using namespace storage;
using engine::DateTime;
using storage::EOfferType;

const DateTime kDay1(2024, 1, 1);
const DateTime kDay2(2024, 1, 2);
const DateTime kDay3(2024, 1, 3);

// Purchases of 4.99, 0 and 9.99, oldest first.
class ThreePurchases : public ::testing::Test {
 protected:
  // The gift with price 0 sits between two paid purchases, so a query that wrongly counts it gives
  // a different result.
  void SetUp() override {
    history.RecordPurchase(kDay1, "offer_a", 4.99f, EOfferType::Normal);
    history.RecordPurchase(kDay2, "gift", 0.0f, EOfferType::None);
    history.RecordPurchase(kDay3, "offer_b", 9.99f, EOfferType::Super);
  }
  PlayerPurchaseHistoryStorage history;
};

// 4.99 + 9.99 is 14.98, and divided by the 2 paid purchases that is 7.49. With the gift in the
// divisor it would be about 4.99.
TEST_F(ThreePurchases, TotalsAndAveragesCountOnlyPaidPurchases) {
  EXPECT_NEAR(history.GetTotalMoneySpent(), 14.98f, 1e-4f);
  EXPECT_EQ(history.GetUSDPurchaseCount(), 2);
  EXPECT_NEAR(history.GetAveragePrice(0), 7.49f, 1e-4f);
  EXPECT_NEAR(history.GetMaxPrice(0), 9.99f, 1e-4f);
}

// The window is cut first and unpaid entries are skipped afterwards. The latest two are the gift
// and offer_b, so the average is 9.99 / 1; picking the latest two paid ones would give 7.49.
TEST_F(ThreePurchases, RecentWindowLooksAtTheLatestPurchases) {
  EXPECT_NEAR(history.GetAveragePrice(2), 9.99f, 1e-4f);
  EXPECT_NEAR(history.GetMaxPrice(2), 9.99f, 1e-4f);
  EXPECT_NEAR(history.GetMaxPrice(1), 9.99f, 1e-4f);
  EXPECT_NEAR(history.GetTotalMoneySpentRange(2), 9.99f, 1e-4f);
  EXPECT_EQ(history.GetUSDPurchaseCountRange(2), 1);
  // A window larger than the history is the whole history.
  EXPECT_FLOAT_EQ(history.GetAveragePrice(5), history.GetAveragePrice(0));
  EXPECT_FLOAT_EQ(history.GetMaxPrice(5), history.GetMaxPrice(0));
}

TEST_F(ThreePurchases, CountsAndLastTimes) {
  EXPECT_EQ(history.GetPurchaseCount(), 3);
  EXPECT_EQ(history.GetPurchaseCount("offer_a"), 1);
  // Offer ids are compared with regard to case.
  EXPECT_EQ(history.GetPurchaseCount("OFFER_A"), 0);
  EXPECT_EQ(history.GetPurchaseCountFromDate(kDay2), 2) << "a purchase at the exact date counts";
  EXPECT_EQ(history.GetLastTimeBought("offer_a"), kDay1);
  // An id that was never bought gives the time with zero ticks, not an error, so callers have to
  // check for it.
  EXPECT_EQ(history.GetLastTimeBought("never").Ticks(), 0);
  EXPECT_EQ(history.GetLastPurchaseTime(), kDay3);
  ASSERT_NE(history.GetLastPurchase(), nullptr);
  EXPECT_EQ(history.GetLastPurchase()->OfferID, "offer_b");
  EXPECT_EQ(history.GetLastPurchase()->OfferType, EOfferType::Super);
}

// The time decides first, and recording order only breaks ties: "older" is recorded last but has
// the earliest time, and "second" wins over "first" at the same time.
TEST(PurchaseHistory, OfEqualTimesTheOneRecordedLastIsTheLast) {
  PlayerPurchaseHistoryStorage history;
  history.RecordPurchase(kDay2, "first", 1.0f, EOfferType::None);
  history.RecordPurchase(kDay2, "second", 1.0f, EOfferType::None);
  history.RecordPurchase(kDay1, "older", 1.0f, EOfferType::None);
  EXPECT_EQ(history.GetLastPurchase()->OfferID, "second");
  EXPECT_EQ(history.GetLastTimeBought("first"), kDay2);
}

TEST(PurchaseHistory, RecentWindowKeepsRecordingOrderAmongEqualTimes) {
  PlayerPurchaseHistoryStorage history;
  history.RecordPurchase(kDay3, "late", 1.0f, EOfferType::None);
  history.RecordPurchase(kDay1, "a", 2.0f, EOfferType::None);
  history.RecordPurchase(kDay1, "b", 8.0f, EOfferType::None);
  // Latest first: late, a, b; the two most recent are late and a.
  EXPECT_FLOAT_EQ(history.GetMaxPrice(2), 2.0f);
  // The sum is 1 + 2. If a and b changed places the window would hold 1 and 8 and give 9. Among
  // equal times the earlier recorded comes first here, while GetLastPurchase takes the later one.
  EXPECT_FLOAT_EQ(history.GetTotalMoneySpentRange(2), 3.0f);
}

TEST(PurchaseHistory, EmptyHistoryAnswersZeroAndNone) {
  PlayerPurchaseHistoryStorage history;
  EXPECT_EQ(history.GetLastPurchase(), nullptr);
  EXPECT_EQ(history.GetLastPurchaseTime().Ticks(), 0);
  EXPECT_EQ(history.GetPurchaseCount(), 0);
  EXPECT_EQ(history.GetTotalMoneySpent(), 0.0f);
  // With no paid purchase there is nothing to divide by, and the average is 0 instead of the
  // result of a division by zero.
  EXPECT_EQ(history.GetAveragePrice(0), 0.0f);
  EXPECT_EQ(history.GetAveragePrice(3), 0.0f);
  EXPECT_EQ(history.GetMaxPrice(0), 0.0f);
  EXPECT_EQ(history.GetMaxPrice(3), 0.0f);
}

TEST(PurchaseHistory, RecordSavesFirstThenRaisesOnChangeAndClearOnEmptyRaisesNothing) {
  records_test::SaveLayer layer;
  PlayerPurchaseHistoryStorage history;
  // Load ties the history to the layer, so it has to come before the purchase whose write is
  // counted.
  layer.Load({&history});
  std::vector<std::string> events;
  auto a = history.OnDataChanged.Subscribe([&] { events.push_back("OnDataChanged"); });
  auto b = history.OnChange.Subscribe([&] {
    // The write has happened when readers hear of the purchase.
    events.push_back("OnChange:" + std::to_string(layer.WritesOf("PlayerPurchaseHistoryData")));
  });

  history.RecordPurchase(kDay1, "pack", 1.99f, EOfferType::None);
  EXPECT_EQ(events, (std::vector<std::string>{"OnDataChanged", "OnChange:1"}));

  history.ClearPurchases();
  history.ClearPurchases();
  // Two events come from the purchase and two from the first clear. The second clear adds neither
  // an event nor a write.
  EXPECT_EQ(events.size(), 4u) << "clearing an empty history raises nothing";
  EXPECT_EQ(layer.WritesOf("PlayerPurchaseHistoryData"), 2);
  EXPECT_EQ(layer.store->GetString("PlayerPurchaseHistoryData"), R"({"AllPurchases":[]})");
}

TEST(PurchaseHistory, SavedTextUsesTheRecordKeysAndReadsBack) {
  PlayerPurchaseHistoryData record;
  // The values are given by position: id, time, price, price in USD and type. The type is saved as
  // a number, 7 for Extend.
  record.AllPurchases.push_back({"offer_7", 638'400'000'000'000'000, 0.0f, 2.5f, EOfferType::Extend});
  const auto saved = nlohmann::json::parse(WriteRecord(record));
  EXPECT_EQ(saved, nlohmann::json::parse(
                       R"({"AllPurchases":[{"OfferID":"offer_7","Time":638400000000000000,"Price":0.0,
                           "PriceUSD":2.5,"OfferType":7}]})"));
  PlayerPurchaseHistoryData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read, record);

  PlayerPurchaseHistoryData partial;
  ASSERT_TRUE(ReadRecord(R"({"AllPurchases":[{"OfferID":"x","Unknown":1}],"More":true})", partial));
  ASSERT_EQ(partial.AllPurchases.size(), 1u);
  EXPECT_EQ(partial.AllPurchases[0].OfferType, EOfferType::None);
  // A bad entry is left out, the rest of the list stays.
  ASSERT_TRUE(ReadRecord(R"({"AllPurchases":[{"OfferID":"x","Time":"soon"},{"OfferID":"y"}]})", partial));
  // partial still held "x" from the read above. A size of 1 with only "y" in it shows that a read
  // replaces the list and does not append to it.
  ASSERT_EQ(partial.AllPurchases.size(), 1u);
  EXPECT_EQ(partial.AllPurchases[0].OfferID, "y");
  // A text that breaks off fails as a whole; leaving out single entries works only within
  // well-formed JSON.
  EXPECT_FALSE(ReadRecord(R"({"AllPurchases":[{"OfferID":"x"},)", partial));
}

TEST(PurchaseHistory, LoadingThroughSetDataRaisesNothing) {
  PlayerPurchaseHistoryStorage history;
  int events = 0;
  auto a = history.OnChange.Subscribe([&] { ++events; });
  auto b = history.OnDataChanged.Subscribe([&] { ++events; });
  PlayerPurchaseHistoryData record;
  record.AllPurchases.push_back({"a", 1, 0.0f, 1.0f, EOfferType::None});
  history.SetData(std::any(record));
  // A value of another type is ignored and does not clear the history, so the count stays at 1.
  history.SetData(std::any(42));
  EXPECT_EQ(history.GetPurchaseCount(), 1);
  EXPECT_EQ(events, 0);
}

}  // namespace
