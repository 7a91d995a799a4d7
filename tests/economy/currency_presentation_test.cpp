/*
 * Covers how currencies are shown, named, unlocked and heard. The formatters turn amounts into
 * text, the services answer from small JSON tables with a fallback for currencies that are not
 * listed, and the audio handler listens to the storage and picks a sound for each change. Most
 * tables here are written inline to reach the edge cases; one test loads the shipped ones and
 * checks that they are complete.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "app/time_texts.h"
#include "currency_test_support.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_services.h"
#include "economy/currencies/currency_storage.h"
#include "storage/player_records.h"

namespace {

using economy::ECurrencyTimeType;
using economy::ECurrencyType;
using namespace economy::currency_test;

TEST(CurrencyAmountFormatter, GroupsDigitsByThreeWithABlank) {
  economy::CurrencyAmountFormatter formatter;
  // The cases sit on the edges of the grouping: 999 and 1000, a full group of three without a
  // blank in front, and a minus sign that does not count as a digit. The smallest value matters
  // because its positive counterpart, 2147483648, does not fit 32 bits, so it cannot simply be
  // negated first.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {950, "950"},
      {12500, "12 500"},
      {1234567, "1 234 567"},
      {-1500, "-1 500"},
      {0, "0"},
      {1000, "1 000"},
      {999, "999"},
      {100000, "100 000"},
      {std::numeric_limits<std::int32_t>::min(), "-2 147 483 648"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(formatter.Format(ECurrencyType::Coin, amount), text) << amount;
  EXPECT_EQ(formatter.Format(ECurrencyType::Star, 12500), "12 500") << "the currency does not change the text";
}

// The formatter is tested through the time type alone, so this model fixes the currency and leaves
// granting empty.
class TimedModel : public economy::ICurrencyBehaviourModel {
 public:
  explicit TimedModel(ECurrencyTimeType time) : _time(time) {}
  ECurrencyType CurrencyType() const override { return ECurrencyType::InfiniteLife; }
  ECurrencyTimeType CurrencyTimeType() const override { return _time; }
  void ExecuteObtain(const economy::CurrencyItemData&, std::function<void()>) override {}
  std::string GetFormattedData(const economy::CurrencyItemData&) override { return {}; }

 private:
  ECurrencyTimeType _time;
};

TEST(CurrencyToViewFormatter, CountsGetTheMultipleSignAndTimesTheirLargestUnit) {
  FakeLocalization localization;
  localization.texts = {{"UI/TIMER_SINGLE_D", "d"}, {"UI/TIMER_H", "h"}, {"UI/TIMER_M", "m"}, {"UI/TIMER_S", "s"}};
  app::TimeFormatter time(localization);
  economy::CurrencyToViewFormatter formatter(time);
  TimedModel once(ECurrencyTimeType::Once);
  TimedModel unlimited(ECurrencyTimeType::Unlimited);
  EXPECT_EQ(formatter.GetFormattedAmount(once, 1000), "x1000");
  EXPECT_EQ(formatter.GetFormattedAmount(once, 5), "x5");
  // Values are minutes, and only the largest whole unit is shown, rounded down: 90 gives 1h and
  // drops 30 minutes, and 2000 is above 1440, so it gives 1d. Zero has no largest unit and reads
  // as 0s, not 0m.
  const std::vector<std::pair<std::int32_t, std::string>> minutes = {{59, "59m"}, {60, "1h"},   {90, "1h"},
                                                                     {0, "0s"},   {1440, "1d"}, {2000, "1d"}};
  for (const auto& [value, text] : minutes) EXPECT_EQ(formatter.GetFormattedAmount(unlimited, value), text) << value;
}

TEST(CurrencyServices, TablesFallBackToTheirDefaultsForUnlistedCurrencies) {
  // Type 5 is listed twice and the last entry wins, while the table of coin offers keeps the
  // first. The entry with the unknown type 77 does not make the read fail.
  const auto names = economy::ReadCurrencyLocalizationDatabase(
      R"({"_currencyLocalizations":[{"Currency":5,"Name":"OLD","Description":"OLD_D"},
          {"Currency":77,"Name":"BAD"},{"Currency":5,"Name":"CURRENCY/COIN_NAME","Description":"CURRENCY/COIN_D"}]})");
  ASSERT_TRUE(names) << names.Error().Text();
  economy::CurrencyLocalizationDatabase localization(*names);
  EXPECT_EQ(localization.GetName(ECurrencyType::Coin), "CURRENCY/COIN_NAME") << "a later entry replaces";
  EXPECT_EQ(localization.GetDescription(ECurrencyType::Coin), "CURRENCY/COIN_D");
  // An unlisted currency answers with its own member name instead of an empty text.
  EXPECT_EQ(localization.GetName(ECurrencyType::Tool3), "Tool3");

  const auto levels =
      economy::ReadCurrencyUnlockLevelDatabase(R"({"_currencyLevels":[{"CurrencyType":11,"Level":12}]})");
  ASSERT_TRUE(levels) << levels.Error().Text();
  // When the list has the wrong kind of value, the whole read fails and the error names the field
  // at fault.
  EXPECT_EQ(economy::ReadCurrencyUnlockLevelDatabase(R"({"_currencyLevels":3})").Error().field, "_currencyLevels");
  storage::PlayerProgressStorage progress;
  // The mediator is built before any level is set and must read the progress on each call, or the
  // later SetLevel calls would have no effect.
  economy::CurrencyUnlockMediator unlock(*levels, progress);
  progress.SetLevel(11);
  EXPECT_FALSE(unlock.CheckUnlocked(ECurrencyType::Tool2));
  EXPECT_EQ(unlock.GetRequiredLevel(ECurrencyType::Tool2), 12);
  // The required level itself is enough: 11 is still locked and 12 is open. A currency without an
  // entry needs level 0 and is open from the start.
  progress.SetLevel(12);
  EXPECT_TRUE(unlock.CheckUnlocked(ECurrencyType::Tool2));
  EXPECT_TRUE(unlock.CheckUnlocked(ECurrencyType::Coin));
  EXPECT_EQ(unlock.GetRequiredLevel(ECurrencyType::Coin), 0);
}

TEST(CurrencyIconProvider, LoadsListedIconsAndAnswersAtOnceForOthers) {
  auto read = economy::ReadCurrencyIconDatabase(
      R"({"_icons":[{"CurrencyType":5,"AtlasedSprite":{"AtlasName":"currency","SpriteName":"coin"}}]})");
  ASSERT_TRUE(read) << read.Error().Text();
  economy::CurrencyIconDatabaseAsset& icons = *read;
  FakeAtlased atlased;
  economy::CurrencyIconProvider provider(icons, atlased);
  std::vector<std::string> got;
  // Only the listed coin leads to a load. Tool1 has no entry, so its callback gets an empty text
  // without a load, and a null callback is accepted; that is why one load is counted for three
  // requests.
  provider.GetIcon(ECurrencyType::Coin, [&](const std::string& s) { got.push_back(s); });
  provider.GetIcon(ECurrencyType::Tool1, [&](const std::string& s) { got.push_back(s); });
  provider.GetIcon(ECurrencyType::Tool1, nullptr);
  EXPECT_EQ(got, (std::vector<std::string>{"sprites/currency/coin", ""}));
  EXPECT_EQ(atlased.loads.size(), 1u);
  // Tool1 is missing from this table and still answers yes, so the answer depends on the currency
  // and not on the entries loaded.
  EXPECT_TRUE(provider.IsCurrencyHasIcon(ECurrencyType::Tool1));
  EXPECT_FALSE(provider.IsCurrencyHasIcon(ECurrencyType::Decor));
  EXPECT_FALSE(provider.IsCurrencyHasIcon(ECurrencyType::Pet));

  // Repeats the coin entry. Two icons for one currency are refused when a provider is built, not
  // at a later lookup.
  icons._icons.push_back(icons._icons[0]);
  EXPECT_THROW(economy::CurrencyIconProvider(icons, atlased), std::invalid_argument);
}

TEST(CurrencyIconProvider, TheShippedTablesCoverEveryCurrencyWithItsSprite) {
  const std::string dir = std::string(DINER_CONTENT_DIR) + "/economy/";
  LogCapture log;
  const auto icons = economy::LoadCurrencyIconDatabase(dir + "currency_icons.json");
  const auto names = economy::LoadCurrencyLocalizationDatabase(dir + "currency_localization.json");
  // The result is dropped, because this table is loaded only to show that reading it logs nothing.
  economy::LoadCurrencyUnlockLevelDatabase(dir + "currency_unlock_levels.json");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(icons.Icons().size(), economy::AllCurrencyTypes.size() - 2) << "all but decor and pets";
  EXPECT_EQ(names.CurrencyLocalizations().size(), economy::AllCurrencyTypes.size());
  FakeAtlased atlased;
  economy::CurrencyIconProvider provider(icons, atlased);
  std::string sprite;
  provider.GetIcon(ECurrencyType::InfiniteLife, [&](const std::string& s) { sprite = s; });
  EXPECT_EQ(sprite, "sprites/currency/infinitelife");
}

// A spend aimed at lives sets a mark that silences the coins leaving, so that the player hears the
// lives arrive and not two sounds at once. The mark lasts for one drop in coins: the tool purchase
// after it is heard again. The balance runs 1000, 100, 0.
TEST(CurrencyAudioHandler, ASpendOnLivesIsHeardOnlyAsTheLivesFillingUp) {
  economy::CurrencyStorage currency;
  FakeAudio audio;
  economy::CurrencyAudioHandler handler(currency, audio);
  currency.AddCurrency(ECurrencyType::Coin, 1000);  // GET_COINS 6
  const economy::AnalyticsSpendCoinsData lives{"Life", 900};
  currency.SpendCurrency(ECurrencyType::Coin, 900, &lives);  // none, clears the mark
  currency.AddCurrency(ECurrencyType::Life, 5);              // GET_HEALTH 12
  const economy::AnalyticsSpendCoinsData tool{"Tool1", 100};
  currency.SpendCurrency(ECurrencyType::Coin, 100, &tool);  // SPENT_COINS 5
  currency.AddCurrency(ECurrencyType::Star, 2);             // GET_STAR 7
  currency.AddCurrency(ECurrencyType::Star, -1);            // none
  currency.AddCurrency(ECurrencyType::Tool1, 1);            // none
  EXPECT_EQ(audio.played, (std::vector<int>{6, 12, 5, 7}));
  // After Dispose the handler must no longer react to the storage, so the coin added next leaves
  // the count at four.
  handler.Dispose();
  currency.AddCurrency(ECurrencyType::Coin, 1);
  EXPECT_EQ(audio.played.size(), 4u);
}

}  // namespace
