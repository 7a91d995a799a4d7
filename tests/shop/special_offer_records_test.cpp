/*
 * Reads special offer configuration from JSON texts and checks the catalogue, the time unit, the
 * type cooldowns and the trigger settings that come out. Each test puts texts into a fake
 * database, initialises a provider over it and then queries that provider; texts set after
 * initialisation are not seen until it is initialised again. Most of the cases concern the edges:
 * absent records, duplicate ids, incomplete records and values of the wrong type. Failures are
 * observed through captured error lines and through the defaults that stay in place.
 */
#include "shop/special_offers/special_offer_records.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config_chain.h"
#include "config/text_config_database.h"
#include "fakes/log_capture.h"
#include "shop/special_offers_fixture.h"

namespace {

using config::EConfigType;
using shop::EOfferType;

// The configuration chain's own serializer over texts set by the test, so a record that
// does not read is logged as the game logs it.
class SerializedConfig : public config::IConfigDatabase {
 public:
  // A type without a text returns false before the serializer is reached, so absence logs nothing.
  // A text that fails to read also returns false, which is why the provider keeps what it had in
  // both cases.
  bool TryGetConfig(EConfigType type, const config::ConfigTextReader& reader) override {
    const auto it = texts.find(type);
    if (it == texts.end()) return false;
    return serializer.TryDeserialize(type, it->second, reader) == config::EDeserializeResult::Record;
  }
  config::VellumConfigSerializer serializer;
  std::map<EConfigType, std::string> texts;
};

TEST(SpecialOfferRecords, WithoutConfigurationTheUnitIsAnHourAndNothingIsOffered) {
  SerializedConfig config;
  shop::SpecialOffersDataProvider provider(config);
  provider.Initialize();
  EXPECT_TRUE(provider.AllOffers().empty());
  EXPECT_EQ(provider.SecondsPerTimeUnit(), 3600);
  EXPECT_TRUE(provider.OfferTypesCooldown().empty());
  // An unknown id gives null, so callers have to check before using the result.
  EXPECT_EQ(provider.GetOffer("x"), nullptr);
}

TEST(SpecialOfferRecords, CatalogueKeepsFirstPlaceOfAnIdTheLastRecordAndDropsEmptyLines) {
  SerializedConfig config;
  // The second "A" replaces the content of the first but keeps its place, hence the order A, B
  // with priority 9. Its two items have an amount of 0 and are dropped, which leaves the list
  // empty; the 100 coins of the first record do not survive.
  config.texts[EConfigType::SpecialOffers] = R"([
    {"OfferID":"A","Priority":1,"Items":[{"_type":5,"_intField":100}]},
    {"OfferID":"B","Priority":2,"OfferType":3,"DisplayData":{"Discount":40,"IconVariant":"gift"},
     "ConditionDatas":[{"Condition":2,"Comparer":1,"Value0":4}]},
    {"OfferID":"A","Priority":9,"Items":[{"_type":5,"_intField":0},{"_type":1,"_intField":0}]}])";
  // Offer type 2 is given twice, and the later value of 7 wins over 3.
  config.texts[EConfigType::SpecialOffersController] =
      R"({"SecondsPerTimeUnit":60,"TypeCooldowns":[{"OfferType":2,"CooldownValue":3},{"OfferType":2,"CooldownValue":7}]})";
  shop::SpecialOffersDataProvider provider(config);
  provider.Initialize();
  ASSERT_EQ(offers_fixture::Ids(provider.AllOffers()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(provider.AllOffers()[0].Priority, 9);
  EXPECT_TRUE(provider.AllOffers()[0].Items.empty());
  const auto* b = provider.GetOffer("B");
  // Checked with an assertion that stops the test, because the following lines read through the
  // pointer.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->OfferType, EOfferType::Holiday);
  EXPECT_EQ(b->DisplayData.Discount, 40);
  EXPECT_EQ(b->DisplayData.IconVariant, "gift");
  ASSERT_EQ(b->ConditionDatas.size(), 1u);
  EXPECT_EQ(b->ConditionDatas[0].Value0, 4);
  EXPECT_EQ(provider.SecondsPerTimeUnit(), 60);
  EXPECT_EQ(provider.OfferTypesCooldown().at(EOfferType::Super), 7);
}

// The controller record replaces the default as a whole: without a unit it counts in 0 s.
TEST(SpecialOfferRecords, AControllerRecordWithoutATimeUnitMakesTheUnitZero) {
  SerializedConfig config;
  config.texts[EConfigType::SpecialOffersController] = R"({"TypeCooldowns":[{"OfferType":2,"CooldownValue":3}]})";
  shop::SpecialOffersDataProvider provider(config);
  provider.Initialize();
  EXPECT_EQ(provider.SecondsPerTimeUnit(), 0);
  EXPECT_EQ(provider.OfferTypesCooldown().at(EOfferType::Super), 3);
}

TEST(SpecialOfferRecords, AMalformedRecordIsLoggedNamingTheFieldAndTheLastGoodStateHolds) {
  struct Case {
    EConfigType type;
    std::string text;
    std::string field;
  };
  // In the first case offer "A" is well formed, but the fault in "B" rejects the whole list. In
  // the last one the valid unit of 60 is lost together with the bad cooldowns, so a record is
  // taken completely or not at all.
  const std::vector<Case> cases = {
      {EConfigType::SpecialOffers, R"([{"OfferID":"A"},{"OfferID":"B","Duration":"two"}])", "Duration"},
      {EConfigType::SpecialOffers, R"([{"OfferID":"A","DisplayData":{"Discount":[5]}}])", "Discount"},
      {EConfigType::SpecialOffersController, R"({"SecondsPerTimeUnit":60,"TypeCooldowns":{"a":1}})", "TypeCooldowns"},
  };
  for (const auto& c : cases) {
    // Everything is made anew for each case, so the state that must hold is the default one: no
    // offers and a unit of 3600.
    SerializedConfig config;
    shop::SpecialOffersDataProvider provider(config);
    // Has to exist before the provider is initialised in order to catch the line logged while
    // reading.
    fakes::ErrorLog errors;
    config.texts[c.type] = c.text;
    provider.Initialize();
    EXPECT_TRUE(errors.OneLineWith({c.field})) << c.text << "\n" << errors.All();
    EXPECT_TRUE(provider.AllOffers().empty()) << c.text;
    EXPECT_EQ(provider.SecondsPerTimeUnit(), 3600) << c.text;
  }
}

TEST(SpecialOfferRecords, ANegativeTimeUnitIsReadAsWritten) {
  SerializedConfig config;
  shop::SpecialOffersDataProvider provider(config);
  fakes::ErrorLog errors;
  config.texts[EConfigType::SpecialOffersController] = R"({"SecondsPerTimeUnit":-1,"TypeCooldowns":[]})";
  provider.Initialize();
  // The value is neither clamped nor replaced by the default, and nothing is logged, so code that
  // uses the unit can meet a negative one.
  EXPECT_EQ(provider.SecondsPerTimeUnit(), -1);
  EXPECT_TRUE(errors.All().empty()) << errors.All();
}

TEST(SpecialOfferRecords, TriggerSettingsReplaceTheEmptyDefault) {
  config::testing::TextConfigDatabase config;
  shop::SpecialOffersTriggersDataProvider triggers(config);
  triggers.Initialize();
  EXPECT_EQ(triggers.TriggersData().AvgCheckCountPerBuy(), 0);
  EXPECT_TRUE(triggers.TriggersData().ConditionDatas().empty());
  config.texts[EConfigType::SpecialOffersTrigger] =
      R"({"_avgCheckCountPerBuy":3,"_maxCheckCountPerBuy":5,"_conditionDatas":[{"Condition":31,"Value0":1}]})";
  // Initialising again reads the database anew, so settings that arrive later replace the empty
  // ones from the first call.
  triggers.Initialize();
  EXPECT_EQ(triggers.TriggersData().AvgCheckCountPerBuy(), 3);
  EXPECT_EQ(triggers.TriggersData().MaxCheckCountPerBuy(), 5);
  ASSERT_EQ(triggers.TriggersData().ConditionDatas().size(), 1u);
  // Condition 31 in the text is read as FirstBuy.
  EXPECT_EQ(triggers.TriggersData().ConditionDatas()[0].Condition, config::EConditionType::FirstBuy);
}

}  // namespace
