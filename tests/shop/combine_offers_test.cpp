// Combine offers: the saved state changes only when something changes; the launcher
// starts the best ready offer once and shows a running one once a run; parts are bought
// in order (the free one without the store), each granted once and recorded in one
// change; the offer ends by time or by its last part with the matching cooldown; a
// restart resumes it; the analytics events follow its life.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combine_offers_fakes.h"
#include "fakes/log_capture.h"

namespace {

using shop::CombineOffersStorage;
using shop::EActionType;
using shop::ESandboxPurchaseChoice;
using shop::testing::CombineSession;
using shop::testing::MovableClock;
using ui::EWindowType;

std::string CombinePath(const std::string& name) {
  return (shop::testing::FreshFolder("diner_combine_" + name) / "prefs.db").string();
}

int CombineCoins(CombineSession& s) { return s.currencies.GetCurrency(economy::ECurrencyType::Coin); }

const shop::PartOfferData& Part(CombineSession& s, std::size_t index) {
  return s.combineStorage.CurrentOffer()->_partOfferDatas.at(index);
}

// Starts the first offer and comes back to the main window.
void StartAndClose(CombineSession& s) {
  s.launcher.Launch();
  s.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::CombineOffers);
}

TEST(CombineOffersStorage, RaisesAChangeOnlyWhenSomethingChanges) {
  CombineOffersStorage storage;
  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  EXPECT_EQ(storage.SlotAvailableTime(), engine::DateTime::MinValue) << "a fresh install may start one at once";
  storage.ClearCurrentOffer();
  storage.SetSlotAvailableTime(engine::DateTime::MinValue);
  storage.SetOfferShowCount(0);
  EXPECT_EQ(changes, 0);

  shop::CombineOfferData nameless;
  storage.SetCurrentOffer(nameless, engine::DateTime::FromTicks(5));
  EXPECT_TRUE(storage.CurrentOffer());
  EXPECT_FALSE(storage.IsCurrentOfferExist()) << "an offer without an id is no running offer";
  storage.SetSlotPurchased(2);
  storage.SetSlotPurchased(2);
  EXPECT_EQ(storage.PurchasedSlots(), std::vector<std::int32_t>{2});
  EXPECT_EQ(changes, 2);
  storage.SetOfferShowCount(3);
  storage.ClearCurrentOffer();
  EXPECT_TRUE(storage.PurchasedSlots().empty());
  EXPECT_EQ(storage.OfferShowCount(), 3) << "the count lives across offers";
  EXPECT_EQ(changes, 4);
}

TEST(CombineOffersRecords, ShippedConfigurationReadsAndABadFieldIsNamed) {
  std::ifstream file(std::string(DINER_CONTENT_DIR) + "/config/defaults/CombineOffers.json");
  std::stringstream text;
  text << file.rdbuf();
  shop::CombineOffersData shipped;
  ASSERT_TRUE(ReadConfig(text.str(), shipped));
  ASSERT_EQ(shipped.CombineOffers().size(), 1u);
  const auto& parts = shipped.CombineOffers()[0].PartOfferDatas();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts[0].IsFree());
  EXPECT_EQ(parts[2].Items().size(), 4u);

  shop::CombineOffersData bad;
  auto read = ReadConfig(R"({"_combineOffersData": [{"_partOfferDatas": [{"_discount": "lots"}]}]})", bad);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().Text().find("_discount"), std::string::npos) << read.Error().Text();
}

TEST(CombineOffersRecords, SavedRecordRoundTripsAndAnUnreadableOneIsLoggedAndIgnored) {
  const auto path = CombinePath("saved");
  MovableClock clock;
  {
    CombineSession s(path, clock);
    StartAndClose(s);
    s.purchase.PurchaseOffer(Part(s, 0));
  }
  {
    CombineSession s(path, clock);
    ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
    EXPECT_EQ(s.combineStorage.CurrentOffer()->_partOfferDatas.size(), 3u);
    EXPECT_EQ(s.combineStorage.CurrentOffer()->_partOfferDatas[1]._items.size(), 3u);
    EXPECT_EQ(s.combineStorage.PurchasedSlots(), std::vector<std::int32_t>{1});
    s.prefs->SetString(CombineOffersStorage::StorageKey, "{\"PurchasedSlots\": \"none\"");
  }
  fakes::ErrorLog errors;
  CombineSession s(path, clock);
  EXPECT_NE(errors.All().find(CombineOffersStorage::StorageKey), std::string::npos) << errors.All();
  EXPECT_FALSE(s.combineStorage.IsCurrentOfferExist());
}

TEST(CombineOffersLauncher, StartsTheBestReadyOfferOnceAndShowsARunningOneOncePerRun) {
  const auto path = CombinePath("launch");
  MovableClock clock;
  {
    CombineSession s(path, clock);
    int done = 0;
    auto sub = s.launcher.OnDone.Subscribe([&] { ++done; });
    s.launcher.Launch();
    ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
    EXPECT_EQ(s.combineStorage.CurrentOffer()->_combineOfferID, "trio");
    EXPECT_EQ(s.combineStorage.CurrentOfferFinishTime(), clock.now.AddHours(48));
    EXPECT_EQ(s.combineStorage.SlotAvailableTime(), clock.now.AddHours(48 + 24));
    EXPECT_EQ(s.ui.opened, std::vector<EWindowType>{EWindowType::CombineOffers});
    EXPECT_TRUE(s.timer.IsTimerActive());
    EXPECT_EQ(s.analytics.Actions(), (std::vector<std::string>{"Start", "ShowWindow auto"}));
    s.launcher.OnAfterWindowSwitch(EWindowType::Shop, EWindowType::CombineOffers);
    EXPECT_EQ(done, 0) << "only the return to the main window releases the queue";
    s.launcher.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::CombineOffers);
    EXPECT_EQ(done, 1);
    // The home scene entered again in the same run: nothing opens.
    s.launcher.Launch();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(s.ui.opened.size(), 1u);
  }
  // After a restart the window opens once more, and the panel shows at once.
  CombineSession s(path, clock);
  EXPECT_TRUE(s.timer.IsTimerActive());
  EXPECT_TRUE(s.ui.panels[ui::EPanelType::CombineOffers]);
  s.launcher.Launch();
  EXPECT_EQ(s.ui.opened, std::vector<EWindowType>{EWindowType::CombineOffers});
  EXPECT_EQ(s.analytics.Actions(), std::vector<std::string>{"ShowWindow auto"});
}

TEST(CombineOffersLauncher, AStartedOffersRecordsAreWrittenAsOneChange) {
  MovableClock clock;
  CombineSession s(CombinePath("start_change"), clock);
  std::vector<bool> writesInAChange;
  auto saved = s.combineStorage.OnDataChanged.Subscribe([&] { writesInAChange.push_back(s.transactions.InScope()); });
  s.launcher.Launch();
  ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
  ASSERT_FALSE(writesInAChange.empty());
  EXPECT_EQ(std::count(writesInAChange.begin(), writesInAChange.end(), false), 0)
      << "a kill between the writes would leave the offer without its slot time";
}

TEST(CombineOffersLauncher, EqualPrioritiesKeepConfigurationOrderAndATypeInCooldownHoldsItsOffer) {
  MovableClock clock;
  CombineSession s(CombinePath("ready"), clock);
  std::string equal = shop::testing::kCombineOffers;
  equal.replace(equal.find("\"_priority\": 1"), 14, "\"_priority\": 5");
  s.config.texts[config::EConfigType::CombineOffers] = equal;
  s.data.Initialize();
  auto ready = s.info.GetReadyToStartOffers();
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready[0]->_combineOfferID, "trio");
  // A part of the first offer is of a type in its cooldown: the lower one starts.
  s.cooldown.next[storage::EOfferType::First] = clock.now.AddHours(1);
  s.launcher.Launch();
  ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
  EXPECT_EQ(s.combineStorage.CurrentOffer()->_combineOfferID, "solo");
  // Rules that do not hold start nothing.
  s.combineStorage.ClearCurrentOffer();
  s.combineStorage.SetSlotAvailableTime(engine::DateTime::MinValue);
  s.conditions.hold = false;
  s.launcher.Launch();
  EXPECT_FALSE(s.combineStorage.IsCurrentOfferExist());
}

TEST(CombineOfferPurchase, PartsInOrderTheFreeOneWithoutTheStoreEachGrantedOnceInOneChange) {
  const auto path = CombinePath("buy");
  MovableClock clock;
  CombineSession s(path, clock);
  StartAndClose(s);
  int starts = 0;
  auto sub = s.purchase.OnPurchaseStart.Subscribe([&](const shop::PartOfferData&) { ++starts; });
  // The finish controller hears of a part after its history entry and its confirm window.
  std::vector<std::pair<int, std::size_t>> finishes;
  auto finished = s.purchase.OnPurchaseFinish.Subscribe(
      [&] { finishes.emplace_back(s.history.GetPurchaseCount(), s.confirm.shown.size()); });

  // The free part: goods, a record at price 0, the type's cooldown, its slot, the confirm
  // window with the lines above 0, and no store, nor the store purchase's events (which
  // end the special offers' slot cooldown).
  int storeEvents = 0;
  auto granting = s.iap.OnPurchaseGranting.Subscribe([&](const std::string&) { ++storeEvents; });
  auto succeeded = s.iap.OnPurchaseSucceed.Subscribe([&](const std::string&) { ++storeEvents; });
  s.saves.Commits.clear();
  s.purchase.PurchaseOffer(Part(s, 0));
  EXPECT_EQ(storeEvents, 0);
  ASSERT_EQ(s.saves.Commits.size(), 1u) << "one change";
  std::sort(s.saves.Commits[0].begin(), s.saves.Commits[0].end());
  EXPECT_EQ(s.saves.Commits[0],
            (std::vector<std::string>{"CombineOffersStorage", "CurrencyData", "PlayerPurchaseHistoryData"}));
  EXPECT_EQ(CombineCoins(s), 300);
  EXPECT_TRUE(s.dialog.asked.empty());
  EXPECT_EQ(starts, 0);
  ASSERT_EQ(s.history.GetPurchaseCount(), 1);
  EXPECT_FLOAT_EQ(s.history.Data().AllPurchases[0].PriceUSD, 0.0f);
  EXPECT_EQ(s.history.Data().AllPurchases[0].OfferType, storage::EOfferType::First);
  EXPECT_EQ(s.cooldown.GetNextOfferTypeShowTime(storage::EOfferType::First), clock.now.AddHours(10));
  EXPECT_EQ(s.combineStorage.PurchasedSlots(), std::vector<std::int32_t>{1});
  ASSERT_EQ(s.confirm.shown.size(), 1u);
  EXPECT_EQ(s.confirm.shown[0]->Items()->size(), 1u) << "the line of amount 0 is granted but not shown";
  EXPECT_EQ(s.confirm.shown[0]->VisualDataTypeId(), economy::EVisualDataTypeId::ConfirmPurchase);
  EXPECT_EQ(finishes, (std::vector<std::pair<int, std::size_t>>{{1, 1}}));

  // The paid part through the sandbox store, at the catalogue's price.
  s.dialog.choice = ESandboxPurchaseChoice::Buy;
  s.saves.Commits.clear();
  s.purchase.PurchaseOffer(Part(s, 1));
  // The store notes the approved purchase first; the grant then joins the store's change
  // that ends its transaction.
  ASSERT_EQ(s.saves.Commits.size(), 2u);
  std::sort(s.saves.Commits[1].begin(), s.saves.Commits[1].end());
  EXPECT_EQ(s.saves.Commits[1], (std::vector<std::string>{"CombineOffersStorage", "CurrencyData",
                                                          "PlayerPurchaseHistoryData", "SandboxStoreData"}));
  EXPECT_EQ(starts, 1);
  ASSERT_EQ(s.dialog.asked.size(), 1u);
  EXPECT_EQ(s.dialog.asked[0].PriceText, "$4.99");
  EXPECT_EQ(CombineCoins(s), 300 + 1507);
  ASSERT_EQ(s.confirm.shown.size(), 2u);
  EXPECT_EQ(s.confirm.shown[1]->VisualDataTypeId(), economy::EVisualDataTypeId::ConfirmPurchase);
  EXPECT_FLOAT_EQ(s.history.Data().AllPurchases[1].PriceUSD, 4.99f);
  EXPECT_EQ(s.combineStorage.PurchasedSlots(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  EXPECT_EQ(finishes, (std::vector<std::pair<int, std::size_t>>{{1, 1}, {2, 2}}));
  EXPECT_EQ(storeEvents, 2) << "the paid part is a store purchase";

  // All of it is on the device: a new start reads the same.
  CombineSession again(path, clock);
  EXPECT_EQ(CombineCoins(again), 1807);
  EXPECT_EQ(again.history.GetPurchaseCount(), 2);
  EXPECT_EQ(again.combineStorage.PurchasedSlots(), (std::vector<std::int32_t>{1, 2}));
  // The window disables a bought part; the controller itself turns no part away.
  again.purchase.PurchaseOffer(Part(again, 0));
  EXPECT_EQ(CombineCoins(again), 2107);
}

TEST(CombineOfferPurchase, ACancelledPartReopensTheWindowAndAPendingOneIsGrantedAfterARestart) {
  const auto path = CombinePath("pending");
  MovableClock clock;
  {
    CombineSession s(path, clock);
    StartAndClose(s);
    s.purchase.PurchaseOffer(Part(s, 0));
    s.dialog.choice = ESandboxPurchaseChoice::Cancel;
    s.purchase.PurchaseOffer(Part(s, 1));
    EXPECT_TRUE(s.purchase.IsPurchaseProcess());
    s.ui.opened.clear();
    s.purchase.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::PurchaseCanceled);
    EXPECT_EQ(s.ui.opened, std::vector<EWindowType>{EWindowType::CombineOffers});
    EXPECT_EQ(s.history.GetPurchaseCount(), 1);

    s.dialog.choice = ESandboxPurchaseChoice::Pending;
    s.purchase.PurchaseOffer(Part(s, 1));
    EXPECT_EQ(CombineCoins(s), 300);
  }
  // The store approves it at the next start, before anyone taps a part: it is still the
  // running offer's part, so it is granted, once.
  for (int start = 0; start < 2; ++start) {
    CombineSession s(path, clock);
    EXPECT_EQ(CombineCoins(s), 1807) << "start " << start;
    EXPECT_EQ(s.history.GetPurchaseCount(), 2);
    EXPECT_EQ(s.combineStorage.PurchasedSlots(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(s.store.ApprovedTransactions().empty());
  }
}

// Another seller's purchase that goes through while a part waits for the store's answer
// ends that wait: the cancelled-purchase window no longer brings the offer back.
TEST(CombineOfferPurchase, AnyPurchaseThatGoesThroughClearsAPartsPendingPurchase) {
  MovableClock clock;
  CombineSession s(CombinePath("other_seller"), clock);
  StartAndClose(s);
  struct Gifts : shop::IPurchaseSeller {
    std::vector<std::string> GameIds() const override { return {"gift"}; }
    std::optional<shop::PurchaseGrant> Grant(const std::string&) override {
      return shop::PurchaseGrant{storage::EOfferType::None, {}, shop::EPurchaseConfirmWindow::None};
    }
  } gifts;
  auto selling = s.iap.RegisterSeller(gifts);
  s.dialog.choice = ESandboxPurchaseChoice::Pending;
  s.purchase.PurchaseOffer(Part(s, 1));
  ASSERT_TRUE(s.purchase.IsPurchaseProcess());
  s.dialog.choice = ESandboxPurchaseChoice::Buy;
  s.iap.TryProductPurchase("gift", "combine_3");
  EXPECT_FALSE(s.purchase.IsPurchaseProcess());
  s.ui.opened.clear();
  s.purchase.OnAfterWindowSwitch(EWindowType::MainWindow, EWindowType::PurchaseCanceled);
  EXPECT_TRUE(s.ui.opened.empty());
}

TEST(CombineOffersFinish, TheLastPartEndsTheOfferWithTheBuyCooldown) {
  MovableClock clock;
  CombineSession s(CombinePath("buyout"), clock);
  StartAndClose(s);
  s.dialog.choice = ESandboxPurchaseChoice::Buy;
  s.purchase.PurchaseOffer(Part(s, 0));
  s.purchase.PurchaseOffer(Part(s, 1));
  EXPECT_TRUE(s.combineStorage.IsCurrentOfferExist()) << "buying some parts does not end it";
  EXPECT_EQ(s.combineStorage.SlotAvailableTime(), clock.now.AddHours(72));
  clock.now = clock.now.AddHours(2);
  s.purchase.PurchaseOffer(Part(s, 2));
  EXPECT_FALSE(s.combineStorage.IsCurrentOfferExist());
  EXPECT_TRUE(s.combineStorage.PurchasedSlots().empty());
  EXPECT_EQ(s.combineStorage.SlotAvailableTime(), clock.now.AddHours(72));
  EXPECT_FALSE(s.timer.IsTimerActive());
  EXPECT_FALSE(s.ui.panels[ui::EPanelType::CombineOffers]);
  EXPECT_EQ(s.analytics.Actions(), (std::vector<std::string>{"Start", "ShowWindow auto", "Buy"}));
  const auto& buy = s.analytics.events.back().second;
  EXPECT_EQ(std::get<std::string>(buy.at("CombineOfferId")), "trio");
  EXPECT_EQ(std::get<std::string>(buy.at("offerId 3")), "trio_3");
  EXPECT_EQ(std::get<std::string>(buy.at("Cohort")), "Null");
}

TEST(CombineOffersFinish, TimeUpEndsItByTheCountdownOrAtTheNextStartWithTheNonBuyCooldown) {
  const auto path = CombinePath("timeout");
  MovableClock clock;
  const engine::DateTime start = clock.now;
  {
    CombineSession s(path, clock);
    StartAndClose(s);
    s.Frames(5);
    EXPECT_TRUE(s.combineStorage.IsCurrentOfferExist());
    clock.now = start.AddHours(48);
    s.Frames(4);
    EXPECT_TRUE(s.combineStorage.IsCurrentOfferExist()) << "the next report comes 0.5 s after the last one";
    s.Frames(1);
    EXPECT_FALSE(s.combineStorage.IsCurrentOfferExist()) << "a span of zero ends it";
    EXPECT_EQ(s.combineStorage.SlotAvailableTime(), start.AddHours(72));
    EXPECT_EQ(s.analytics.Actions().back(), "Timeout");
  }
  // The next offer starts after the cooldown; this one then runs out while the game is
  // closed and is finished at the next start, before anything else.
  clock.now = start.AddHours(73);
  {
    CombineSession s(path, clock);
    StartAndClose(s);
    ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
  }
  clock.now = clock.now.AddHours(100);
  CombineSession s(path, clock);
  EXPECT_FALSE(s.combineStorage.IsCurrentOfferExist());
  ASSERT_EQ(s.analytics.events.size(), 1u);
  const auto& timeout = s.analytics.events[0].second;
  EXPECT_EQ(std::get<std::string>(timeout.at("Action")), "Timeout");
  EXPECT_LT(std::get<double>(timeout.at("TimerOffer")), 0.0);
}

TEST(CombineOfferPurchase, APartBoughtAfterItsOfferEndedIsGrantedButMarksNoSlotOfTheNextOffer) {
  MovableClock clock;
  CombineSession s(CombinePath("late"), clock);
  StartAndClose(s);
  // The window stays open on the parts it showed while the time runs out.
  const shop::PartOfferData freePart = Part(s, 0);
  clock.now = clock.now.AddHours(49);
  s.Frames(5);
  ASSERT_FALSE(s.combineStorage.IsCurrentOfferExist());
  s.purchase.PurchaseOffer(freePart);
  EXPECT_EQ(CombineCoins(s), 300);
  EXPECT_EQ(s.history.GetPurchaseCount(), 1);
  EXPECT_TRUE(s.combineStorage.PurchasedSlots().empty());
  EXPECT_EQ(s.analytics.Actions().back(), "Timeout") << "nothing is left to finish";
  // The next offer starts with none of its parts bought.
  clock.now = clock.now.AddHours(48);
  s.cooldown.next.clear();
  s.launcher.Launch();
  ASSERT_TRUE(s.combineStorage.IsCurrentOfferExist());
  EXPECT_TRUE(s.combineStorage.PurchasedSlots().empty());
}

TEST(CombineOffersAnalytics, ThePaidPartBeingBoughtIsWrittenForOtherPurchaseReports) {
  MovableClock clock;
  CombineSession s(CombinePath("helper"), clock);
  contracts::AnalyticsParameters before;
  s.helper.TryWriteOfferWithPart(before);
  EXPECT_TRUE(before.empty());
  StartAndClose(s);
  s.purchase.PurchaseOffer(Part(s, 0));
  contracts::AnalyticsParameters free;
  s.helper.TryWriteOfferWithPart(free);
  EXPECT_TRUE(free.empty()) << "a free part is never remembered";
  s.dialog.choice = ESandboxPurchaseChoice::Fail;
  s.purchase.PurchaseOffer(Part(s, 1));
  contracts::AnalyticsParameters paid;
  s.helper.TryWriteOfferWithPart(paid);
  s.helper.TryWriteOfferInfo(paid);
  EXPECT_EQ(std::get<std::string>(paid.at("CombineOfferId")), "trio");
  EXPECT_EQ(std::get<std::string>(paid.at("PartOfferId")), "trio_2");
  EXPECT_DOUBLE_EQ(std::get<double>(paid.at("TimerOffer")), 48.0 * 3600.0);
}

}  // namespace
