// Extend offer records: the shipped configuration reads and a bad field is named; the
// saved state of a fresh install, its clearing, its copy of the running offer across a
// configuration change and a restart, and a malformed saved record logged by field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/counting_save_layer.h"
#include "fakes/log_capture.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "store_purchase_fakes.h"

namespace {

using shop::ExtendOfferData;
using shop::ExtendOffersStateStorage;

// Reads the whole file into one string. If the file cannot be opened the result is an empty string
// and not an error, so the caller has to check that the text parses.
std::string ShippedExtendOffers() {
  std::ifstream file(std::string(DINER_CONTENT_DIR) + "/config/defaults/ExtendOffers.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ExtendOffersRecords, ShippedConfigurationReadsAndABadFieldIsNamed) {
  std::vector<ExtendOfferData> shipped;
  // ReadConfig needs no shop:: here, because the vector's element type lets the compiler look in
  // that namespace.
  ASSERT_TRUE(ReadConfig(ShippedExtendOffers(), shipped));
  ASSERT_EQ(shipped.size(), 1u);
  EXPECT_EQ(shipped[0].OfferID, "extend_pass_3d");
  EXPECT_EQ(shipped[0].EventDurationExtend, 72);
  EXPECT_EQ(shipped[0].BattleBassBonusCurrencyMultiplayer, 2);
  ASSERT_EQ(shipped[0].ConditionDatas.size(), 1u);
  EXPECT_EQ(shipped[0].ConditionDatas[0].Condition, config::EConditionType::EventTimeLeft);

  std::vector<ExtendOfferData> bad;
  // CooldownBuy holds text where a number belongs. The whole read fails, and the error has to name
  // the field so that it can be found in a long configuration.
  auto read = ReadConfig(R"([{"OfferID": "a", "CooldownBuy": "soon"}])", bad);
  ASSERT_FALSE(read);
  EXPECT_NE(read.Error().Text().find("CooldownBuy"), std::string::npos) << read.Error().Text();
}

// Three entries leave two offers: "pass" and "Pass" differ by letter case and both stay, while the
// second "pass" is dropped and logged. Price p1 shows that the earlier entry won.
TEST(ExtendOffersRecords, OffersAreFoundByTheirExactIdAndTheFirstOfTwoEqualIdsIsKept) {
  shop::testing::TextConfigDatabase config;
  config.texts[config::EConfigType::ExtendOffers] =
      R"([{"OfferID": "pass", "PriceID": "p1"}, {"OfferID": "Pass"}, {"OfferID": "pass", "PriceID": "p2"}])";
  shop::ExtendOffersDataProvider provider(config);
  // The log capture is made before Initialize, which is when the repeated id is reported.
  fakes::ErrorLog errors;
  provider.Initialize();
  ASSERT_EQ(provider.AllOffers().size(), 2u);
  ASSERT_NE(provider.GetOffer("pass"), nullptr);
  EXPECT_EQ(provider.GetOffer("pass")->PriceID, "p1");
  EXPECT_EQ(provider.GetOffer("PASS"), nullptr) << "ids compare with their letter case";
  EXPECT_NE(errors.All().find("'pass'"), std::string::npos) << errors.All();
}

TEST(ExtendOffersState, AFreshStateIsOpenAndRemovingAnOfferKeepsTheSlotTime) {
  ExtendOffersStateStorage storage;
  EXPECT_FALSE(storage.HasActiveOffer());
  EXPECT_EQ(storage.GetActiveOffer(), nullptr);
  EXPECT_LT(storage.GetSlotCooldown(), engine::DateTime::FromTicks(638000000000000000)) << "a fresh slot is open";

  int changes = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++changes; });
  // The flag is already false, so this write changes no value and still raises the change event.
  storage.SetIsOfferShowed(false);
  EXPECT_EQ(changes, 1) << "a write of the value it holds still saves";

  ExtendOfferData offer;
  offer.OfferID = "pass";
  const auto start = engine::DateTime::FromTicks(638000000000000000);
  storage.SetOffer(offer, start);
  storage.SetIsOfferShowed(true);
  storage.SetIsOfferBought(true);
  storage.SetIsStartDebug(true);
  storage.SetSlotCooldown(start.AddHours(5));
  ASSERT_NE(storage.GetActiveOffer(), nullptr);
  EXPECT_EQ(storage.GetShowtime(), start);
  // Clears the offer, its three flags and its show time as a single change. The seven changes are
  // the first write of false, the five setters after the offer's and this removal, with SetOffer
  // making up the seventh. The slot time is left alone, so removing an offer does not open the
  // slot early.
  storage.RemoveActiveOffer();
  EXPECT_FALSE(storage.HasActiveOffer());
  EXPECT_EQ(storage.GetActiveOffer(), nullptr);
  EXPECT_FALSE(storage.IsOfferShowed());
  EXPECT_FALSE(storage.IsOfferBought());
  EXPECT_FALSE(storage.IsStartDebug());
  EXPECT_EQ(storage.GetShowtime().Ticks(), 0);
  EXPECT_EQ(storage.GetSlotCooldown(), start.AddHours(5));
  EXPECT_EQ(changes, 7);
}

TEST(ExtendOffersState, TheRunningCopySurvivesARestartAndAConfigurationChange) {
  fakes::SaveLayer save;
  ExtendOfferData offer;
  offer.OfferID = "pass";
  offer.CooldownNonBuy = 24;
  offer.Items = {economy::CurrencyItemData(economy::ECurrencyType::Coin, 300)};
  offer.ConditionDatas = {config::ConditionData{config::EConditionType::Level, config::ECompareType::MoreThan, 5, ""}};
  {
    // This storage ends with its block, as a game that is closed would. No save is asked for, so
    // SetOffer itself has to bring the record to the save layer for the second storage to find it.
    ExtendOffersStateStorage storage;
    save.Load({&storage});
    storage.SetOffer(offer, engine::DateTime::FromTicks(42));
  }
  ExtendOffersStateStorage storage;
  save.Load({&storage});
  ASSERT_NE(storage.GetActiveOffer(), nullptr);
  EXPECT_EQ(*storage.GetActiveOffer(), offer) << "the saved copy, goods and rules included";
  EXPECT_EQ(storage.GetShowtime().Ticks(), 42);

  shop::testing::TextConfigDatabase config;
  config.texts[config::EConfigType::ExtendOffers] = R"([{"OfferID": "pass", "CooldownNonBuy": 99}])";
  shop::ExtendOffersDataProvider provider(config);
  provider.Initialize();
  EXPECT_EQ(provider.GetOffer("pass")->CooldownNonBuy, 99);
  // The provider answers 99 from the new configuration while the storage still answers 24. Code
  // that handles a running offer must read the stored copy, or a configuration change would alter
  // its terms midway.
  EXPECT_EQ(storage.GetActiveOffer()->CooldownNonBuy, 24) << "the running offer keeps its own record";
}

TEST(ExtendOffersState, AMalformedSavedRecordIsLoggedByFieldAndStartsFresh) {
  fakes::SaveLayer save;
  // Only the time is malformed; the offer id is well formed. The record is dropped as a whole all
  // the same, so no offer is active after the load.
  save.store->SetString(ExtendOffersStateStorage::StorageKey,
                        R"({"ActiveOfferId": "pass", "NextOfferSlotShowTime": "tomorrow"})");
  fakes::ErrorLog errors;
  ExtendOffersStateStorage storage;
  save.Load({&storage});
  EXPECT_FALSE(storage.HasActiveOffer());
  EXPECT_NE(errors.All().find("ExtendOffersStateData"), std::string::npos) << errors.All();
  EXPECT_NE(errors.All().find("NextOfferSlotShowTime"), std::string::npos) << errors.All();
}

}  // namespace
