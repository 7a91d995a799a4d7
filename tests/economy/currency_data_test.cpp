#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/log.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"

namespace {

using economy::CurrencyData;
using economy::ECurrencyType;

TEST(CurrencyData, AFreshPlayerStartsWithEveryCurrencyOfTheShippedRecord) {
  std::vector<std::string> errors;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level != engine::LogLevel::Info) errors.push_back(text);
  });
  const auto records =
      storage::LoadStorageDefaults(DINER_CONTENT_DIR "/defaults", {economy::CurrencyDefaultRecordSource()});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto defaults = storage::StorageDefautlValueDatabase(records);
  const auto currencies = defaults.Get<CurrencyData>();
  ASSERT_TRUE(currencies);
  EXPECT_EQ(currencies->_currencyItems.size(), economy::AllCurrencyTypes.size()) << "filled in after loading";
  auto balances = *currencies;
  EXPECT_GT(balances[ECurrencyType::Coin].Quantity(), 0);
  EXPECT_EQ(balances[ECurrencyType::Life].Quantity(), 5);
  EXPECT_EQ(balances[ECurrencyType::Star].Quantity(), 0);
}

TEST(CurrencyData, RoundTripsWithItsKeysAndMissingListReadsEmpty) {
  CurrencyData record;
  record[ECurrencyType::Star]._quantity = 12;
  record.Set({ECurrencyType::Coin, 450});
  EXPECT_EQ(WriteRecord(record), R"({"_currencyItems":[{"_quantity":12,"_type":4},{"_quantity":450,"_type":5}]})");
  CurrencyData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read, record);
  ASSERT_TRUE(ReadRecord(R"({"Other":3})", read));
  EXPECT_TRUE(read._currencyItems.empty());
  EXPECT_FALSE(ReadRecord(R"({"_currencyItems":[{"_type":5,"_quantity":"many"}]})", read));
}

}  // namespace
