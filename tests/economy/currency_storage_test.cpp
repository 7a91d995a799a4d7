/*
 * Drives a currency store through a save layer that counts writes, and checks balances, raised
 * events and saved text against each other. Fixture loads the store, then subscribes to its two
 * events and appends both kinds to one list, so a test can compare their order as well as their
 * content. Calling Start again puts a new store over the same layer, which shows what survives a
 * restart. The last two tests leave Fixture out, because they need to seed the saved text before
 * loading or to hand records over directly.
 */
#include "economy/currencies/currency_storage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "currency_test_support.h"

namespace {

using economy::AnalyticsSpendCoinsData;
using economy::CurrencyStorage;
using economy::ECurrencyType;
using economy::currency_test::LogCapture;
using economy::currency_test::SaveLayer;

// A store loaded by the save layer, with every event it raises written down.
struct Fixture {
  SaveLayer layer;
  std::unique_ptr<CurrencyStorage> storage;
  std::vector<std::string> events;
  // Declared last so that it is destroyed first: the subscriptions end while the store they listen
  // to still exists.
  engine::SubscriptionBag subscriptions;

  Fixture() { Start(); }
  // One start of the game over the same device store.
  void Start() {
    // The old subscriptions have to go before the next line destroys the store they were made on.
    // The events list is not cleared, so it runs on across restarts.
    subscriptions.Clear();
    storage = std::make_unique<CurrencyStorage>();
    // Loading comes before subscribing, so nothing raised during the load could reach the events
    // list.
    layer.Load({storage.get()});
    subscriptions += storage->OnChange.Subscribe([this](ECurrencyType t, std::int32_t o, std::int32_t n) {
      events.push_back("change " + std::string(economy::CurrencyName(t)) + " " + std::to_string(o) + "->" +
                       std::to_string(n));
    });
    subscriptions += storage->OnCoinsSpend.Subscribe([this](const AnalyticsSpendCoinsData& d) {
      events.push_back("spend " + d.Target + " " + std::to_string(d.SpendAmount));
    });
  }
  // The count belongs to the layer and not to the store, so it also runs on across Start.
  int Writes() const { return layer.WritesOf("CurrencyData"); }
};

TEST(CurrencyStorage, EachChangeRaisesOnceAndIsSavedOnce) {
  Fixture f;
  f.storage->AddCurrency(ECurrencyType::Coin, 120);
  const AnalyticsSpendCoinsData report{"Tool1", 50};
  EXPECT_TRUE(f.storage->SpendCurrency(ECurrencyType::Coin, 50, &report));
  f.storage->SetCurrency(ECurrencyType::Star, 12);
  EXPECT_EQ(f.events, (std::vector<std::string>{"change Coin 0->120", "spend Tool1 50", "change Coin 120->70",
                                                "change Star 0->12"}))
      << "the spend report comes before the coin change it belongs to";
  // One write for the add, one for the spend and one for the set; the spend report adds none of
  // its own.
  EXPECT_EQ(f.Writes(), 3);

  f.Start();
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Coin), 70);
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Star), 12);
  EXPECT_EQ(f.storage->ToString(), "Coin 70Star 12") << "entries keep the order they came in";
}

TEST(CurrencyStorage, ChangesToTheSameValueRaiseAndSaveNothing) {
  Fixture f;
  f.storage->AddCurrency(ECurrencyType::Coin, 100);
  // Drops the event of the setup add but not its write, which is why two writes are expected at
  // the end: the add of 100 and the spend of 20.
  f.events.clear();
  const AnalyticsSpendCoinsData report{"Life", 0};
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Tool2), 0) << "a currency never touched reads 0";
  f.storage->AddCurrency(ECurrencyType::Coin, 0);
  f.storage->SetCurrency(ECurrencyType::Coin, 100);
  // A spend of 0 succeeds and still raises its report, but no change event and no write. The spend
  // of 20 below is the opposite: with a null report it raises the change alone.
  EXPECT_TRUE(f.storage->SpendCurrency(ECurrencyType::Coin, 0, &report));
  EXPECT_TRUE(f.storage->SpendCurrency(ECurrencyType::Coin, 20, nullptr));
  EXPECT_EQ(f.events, (std::vector<std::string>{"spend Life 0", "change Coin 100->80"}));
  EXPECT_EQ(f.Writes(), 2);
}

// A balance may go below 0: a negative add or set is taken as given, with no warning,
// raised and saved; only a spend larger than the balance is refused.
TEST(CurrencyStorage, ABalanceMayGoNegative) {
  struct Case {
    const char* what;
    std::function<void(CurrencyStorage&)> act;
    std::int32_t coins;
  };
  // Each case starts from 100 coins: 100 - 105 = -5, a set to -5 ignores the old balance, and
  // spending -5 gives 100 + 5 = 105.
  const std::vector<Case> cases = {
      {"add a larger negative", [](CurrencyStorage& s) { s.AddCurrency(ECurrencyType::Coin, -105); }, -5},
      {"set a negative", [](CurrencyStorage& s) { s.SetCurrency(ECurrencyType::Coin, -5); }, -5},
      {"spend a negative amount",
       [](CurrencyStorage& s) { EXPECT_TRUE(s.SpendCurrency(ECurrencyType::Coin, -5, nullptr)); }, 105},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.storage->AddCurrency(ECurrencyType::Coin, 100);
    f.events.clear();
    // Captured after the setup, so a line found here can come only from the act under test.
    LogCapture log(engine::LogLevel::Info);
    c.act(*f.storage);
    EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Coin), c.coins) << c.what;
    EXPECT_EQ(f.events.size(), 1u) << c.what;
    EXPECT_EQ(f.Writes(), 2) << c.what;
    EXPECT_TRUE(log.lines.empty()) << c.what;
  }
  Fixture f;
  f.storage->AddCurrency(ECurrencyType::Coin, 100);
  const AnalyticsSpendCoinsData report{"Tool1", 900};
  EXPECT_FALSE(f.storage->SpendCurrency(ECurrencyType::Coin, 101, &report)) << "a spend past the balance";
  EXPECT_FALSE(f.storage->SpendCurrency(ECurrencyType::Star, 10, nullptr)) << "stars never held";
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Coin), 100);
  f.storage->SetCurrency(ECurrencyType::Coin, -3);
  // The check is a plain comparison, also below zero: -3 does not cover 0, but it does cover -3.
  EXPECT_FALSE(f.storage->HaveCurrency(ECurrencyType::Coin, 0));
  EXPECT_TRUE(f.storage->HaveCurrency(ECurrencyType::Coin, -3));
  f.Start();
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Coin), -3) << "saved and read back as written";
}

TEST(CurrencyStorage, ASumPastTheRangeStopsAtItsEnd) {
  Fixture f;
  // With the top of the range at 2147483647, this leaves 2147483642. Adding 100 would overflow, so
  // the balance stops at the top instead of wrapping to a negative one. The star half mirrors this
  // at the bottom.
  f.storage->AddCurrency(ECurrencyType::Coin, std::numeric_limits<std::int32_t>::max() - 5);
  f.storage->AddCurrency(ECurrencyType::Coin, 100);
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Coin), std::numeric_limits<std::int32_t>::max());
  f.storage->SetCurrency(ECurrencyType::Star, std::numeric_limits<std::int32_t>::min() + 5);
  f.storage->AddCurrency(ECurrencyType::Star, -100);
  EXPECT_EQ(f.storage->GetCurrency(ECurrencyType::Star), std::numeric_limits<std::int32_t>::min());
}

TEST(CurrencyStorage, ASavedNegativeBalanceReadsAsWrittenAndAnUnreadableRecordIsKept) {
  SaveLayer layer;
  // The saved text must be in place before Load. Types 5 and 4 are read back below as Coin and
  // Star.
  layer.store->SetString("CurrencyData",
                         R"({"_currencyItems":[{"_type":5,"_quantity":-40},{"_type":4,"_quantity":7}]})");
  CurrencyStorage storage;
  LogCapture log;
  layer.Load({&storage});
  EXPECT_EQ(storage.GetCurrency(ECurrencyType::Coin), -40);
  EXPECT_EQ(storage.GetCurrency(ECurrencyType::Star), 7);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(storage.SpendCurrency(ECurrencyType::Coin, 1, nullptr));

  SaveLayer broken;
  // Text that cannot be parsed leaves the store at 0, and loading must not write that empty state
  // over it.
  broken.store->SetString("CurrencyData", "{not json");
  CurrencyStorage fresh;
  broken.Load({&fresh});
  EXPECT_EQ(fresh.GetCurrency(ECurrencyType::Coin), 0);
  EXPECT_EQ(broken.store->GetString("CurrencyData"), "{not json") << "kept until the game changes a balance";
}

TEST(CurrencyStorage, SetDataTakesOnlyABalancesRecordAndDisposeDropsListeners) {
  CurrencyStorage storage;
  economy::CurrencyData record;
  record.Set(economy::CurrencyItem(ECurrencyType::Coin, 300));
  storage.SetData(std::any(std::string("not a record")));
  EXPECT_EQ(storage.GetCurrency(ECurrencyType::Coin), 0);
  int raised = 0;
  // Subscribed before the record is handed over, so a count of 0 shows that SetData itself was
  // silent.
  auto sub = storage.OnChange.Subscribe([&](ECurrencyType, std::int32_t, std::int32_t) { ++raised; });
  storage.SetData(std::any(record));
  EXPECT_EQ(storage.GetCurrency(ECurrencyType::Coin), 300);
  EXPECT_EQ(raised, 0) << "taking over a record raises no balance event";
  // The store still accepts calls after Dispose; the add below simply no longer reaches the old
  // listener.
  storage.Dispose();
  storage.AddCurrency(ECurrencyType::Coin, 1);
  EXPECT_EQ(raised, 0);
}

}  // namespace
