// The shop's configuration records and the product catalogue: what reads, what a bad
// text does (nothing, with the field named), and how the catalogue looks products up.
#include <gtest/gtest.h>

#include "store_purchase_fakes.h"

namespace {

using shop::testing::TextConfigDatabase;

struct BadRecordCase {
  const char* name;
  config::EConfigType type;
  const char* text;
  const char* named;  // the field the error names
};

class ShopCatalogueBadRecords : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(ShopCatalogueBadRecords, AreNoRecordAndNameTheirFault) {
  const auto& c = GetParam();
  // The config type picks the record that the text is read into; ShopContent has no case of its
  // own and takes the default. Each branch returns through the same Result, so the checks below
  // need not know which record was tried.
  engine::Result<void> read = [&]() -> engine::Result<void> {
    switch (c.type) {
      case config::EConfigType::SkuList: {
        shop::SkuListData data;
        return ReadConfig(c.text, data);
      }
      case config::EConfigType::OffersContent: {
        shop::ShopOffersTable data;
        return ReadConfig(c.text, data);
      }
      default: {
        shop::ShopData data;
        return ReadConfig(c.text, data);
      }
    }
  }();
  ASSERT_FALSE(read);
  // A substring match, so the error may give a longer path as long as it contains the field's
  // name.
  EXPECT_NE(read.Error().field.find(c.named), std::string::npos) << read.Error().field << ": " << read.Error().reason;

  // The same text once more, now through the providers: a record that fails to read must leave
  // them without data. Both are initialised though the database holds just one text, and the check
  // follows the config type: the SKU list is empty and not loaded, the two shop records are null.
  TextConfigDatabase database;
  database.texts[c.type] = c.text;
  shop::SKUDataProvider sku(database);
  sku.Initialize();
  shop::ShopDataProvider data(database);
  data.Initialize();
  if (c.type == config::EConfigType::SkuList) {
    EXPECT_FALSE(sku.IsDataLoaded());
    EXPECT_TRUE(sku.All().empty());
  } else if (c.type == config::EConfigType::OffersContent) {
    EXPECT_EQ(data.GetShopOffers(), nullptr);
  } else {
    EXPECT_EQ(data.GetShopData(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, ShopCatalogueBadRecords,
    ::testing::Values(BadRecordCase{"SkuPriceIsText", config::EConfigType::SkuList,
                                    R"({"a": {"SKU": "x", "AnalyticPrice": "1"}})", "AnalyticPrice"},
                      BadRecordCase{"SkuEntryNoObject", config::EConfigType::SkuList, R"({"a": 3})", "a"},
                      BadRecordCase{"SkuNotJson", config::EConfigType::SkuList, R"({"a": )", ""},
                      BadRecordCase{"OfferBestPriceNumber", config::EConfigType::OffersContent,
                                    R"({"p": {"BestPrice": 1, "Items": []}})", "BestPrice"},
                      BadRecordCase{"ShopListOfNumbers", config::EConfigType::ShopContent, R"({"DefaultOffers": [1]})",
                                    "DefaultOffers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopCatalogue, KeepsTheTextsOrderFirstOfASkuWinsAndIdsCompareExactly) {
  TextConfigDatabase database;
  database.texts[config::EConfigType::SkuList] = R"({
    "z": {"SKU": "pack", "AnalyticPrice": 1.5},
    "a": {"SKU": "pack", "AnalyticPrice": 9.0},
    "m": {"SKU": "other", "AnalyticPrice": 2.0, "ProductType": 2}
  })";
  shop::SKUDataProvider sku(database);
  sku.Initialize();
  ASSERT_TRUE(sku.IsDataLoaded());
  // All() keeps the text's order and both "pack" entries, hence index 2 for "other"; sorted by
  // key, "m" would stand at 1. The lookup below returns the first match, 1.5 from "z" and not 9.0
  // from "a".
  ASSERT_EQ(sku.All().size(), 3u);
  EXPECT_EQ(sku.All()[2].SKU, "other");
  EXPECT_EQ(sku.All()[2].ProductType, shop::EProductType::Subscription);
  ASSERT_NE(sku.GetSKUData("pack"), nullptr);
  EXPECT_FLOAT_EQ(sku.GetSKUData("pack")->AnalyticPrice, 1.5f);
  EXPECT_EQ(sku.GetSKUData("Pack"), nullptr);
}

TEST(ShopCatalogue, ANegativePriceIsReadAsWrittenAndKeepsTheWholeList) {
  TextConfigDatabase database;
  database.texts[config::EConfigType::SkuList] =
      R"({"a": {"SKU": "x", "AnalyticPrice": 1}, "b": {"SKU": "y", "AnalyticPrice": -4.99}})";
  shop::SKUDataProvider sku(database);
  sku.Initialize();
  ASSERT_TRUE(sku.IsDataLoaded());
  ASSERT_EQ(sku.All().size(), 2u);
  EXPECT_FLOAT_EQ(sku.GetSKUData("y")->AnalyticPrice, -4.99f);
}

TEST(ShopCatalogue, ShopRecordDefaultsAndCarriedNumbers) {
  shop::ShopData data;
  ASSERT_TRUE(ReadConfig(R"({"ExtentedOffers": ["b"], "SOBankDefaultBundleReplace": 7})", data));
  // A list missing from the text is left empty and is no error.
  EXPECT_TRUE(data.DefaultOffers.empty());
  EXPECT_EQ(data.ExtentedOffers, std::vector<std::string>{"b"});
  EXPECT_EQ(data.SOBankDefaultBundleReplace, 7);

  shop::ShopOffersTable offers;
  ASSERT_TRUE(ReadConfig(R"({"p": {"Items": [{"_type": 7, "_intField": 2}, {"_type": 5, "_intField": 40}]}, "e": {}})",
                         offers));
  // The coins are the 40 of the _type 5 item; the _type 7 item's 2 is not added, which would give
  // 42. An offer without Items has no coins and gives 0.
  EXPECT_EQ(shop::OfferCoinAmount(offers.at("p")), 40);
  EXPECT_EQ(shop::OfferCoinAmount(offers.at("e")), 0);
  EXPECT_TRUE(offers.at("e").Items.empty());
}

}  // namespace
