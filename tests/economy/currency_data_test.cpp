/*
 * Pins down how the wallet record starts, how it is written as JSON and what loading does with
 * damaged text. The shipped defaults are read from the content folder, while the damaged cases put
 * a raw text in a fake store and load a data storage from it. Those cases then compare three
 * things: the entries that survived, the saved text with its backup copy, and the order of the
 * logged messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currencies/currency.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/log.h"
#include "fakes/counting_save_layer.h"
#include "storage/data_storage.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"

namespace {

using economy::CurrencyData;
using economy::CurrencyItem;
using economy::ECurrencyType;

TEST(CurrencyData, AFreshPlayerStartsWithEveryCurrencyOfTheShippedRecord) {
  std::vector<std::string> errors;
  // Subscribed before the defaults are loaded, so that a warning or error raised by the load
  // itself is caught.
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& text) {
    if (level != engine::LogLevel::Info) errors.push_back(text);
  });
  const auto records =
      storage::LoadStorageDefaults(DINER_CONTENT_DIR "/defaults", {economy::CurrencyDefaultRecordSource()});
  ASSERT_EQ(records.size(), 1u);
  // The streamed part is evaluated only when the check fails, so front() is called only on a list
  // that has an entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto defaults = storage::StorageDefaultValueDatabase(records);
  const auto currencies = defaults.Get<CurrencyData>();
  ASSERT_TRUE(currencies);
  EXPECT_EQ(currencies->_currencyItems.size(), economy::AllCurrencyTypes.size()) << "filled in after loading";
  // The lookups run on a copy because operator[] can add an entry for a missing currency, as the
  // next test uses it.
  auto balances = *currencies;
  EXPECT_GT(balances[ECurrencyType::Coin].Quantity(), 0);
  EXPECT_EQ(balances[ECurrencyType::Life].Quantity(), 5);
  EXPECT_EQ(balances[ECurrencyType::Star].Quantity(), 0);
}

TEST(CurrencyData, RoundTripsWithItsKeysAndMissingListReadsEmpty) {
  CurrencyData record;
  // Indexing an empty record creates the Star entry, and Set creates the Coin one. In the text the
  // keys of each entry come out in alphabetical order, so _quantity stands before _type.
  record[ECurrencyType::Star]._quantity = 12;
  record.Set({ECurrencyType::Coin, 450});
  EXPECT_EQ(WriteRecord(record), R"({"_currencyItems":[{"_quantity":12,"_type":4},{"_quantity":450,"_type":5}]})");
  CurrencyData read;
  ASSERT_TRUE(ReadRecord(WriteRecord(record), read));
  EXPECT_EQ(read, record);
  // The target still holds the two entries of the round trip. An empty list afterwards shows that
  // a text without the key clears old content instead of leaving it.
  ASSERT_TRUE(ReadRecord(R"({"Other":3})", read));
  EXPECT_TRUE(read._currencyItems.empty());
  // A bad value inside an entry costs that entry and the read still succeeds; a wrong kind of
  // value for the list itself, as in the last check, makes the whole read fail.
  ASSERT_TRUE(ReadRecord(R"({"_currencyItems":[{"_type":5,"_quantity":"many"}]})", read));
  EXPECT_TRUE(read._currencyItems.empty()) << "the bad entry is left out";
  EXPECT_FALSE(ReadRecord(R"({"_currencyItems":{"_type":5}})", read)) << "a list that is no list";
}

// One out-of-range balance costs that balance, not the wallet; the whole saved text is
// kept aside before the shortened wallet can ever be written over it.
TEST(CurrencyData, AnUnreadableBalanceIsSkippedTheRestIsKeptAndTheWholeTextIsKeptAside) {
  fakes::SaveLayer layer;
  const std::string text =
      R"({"_currencyItems":[{"_type":4,"_quantity":12},{"_type":5,"_quantity":1e20},{"_type":6,"_quantity":3}]})";
  layer.store->SetString("CurrencyData", text);
  storage::DataStorage<CurrencyData> wallet("CurrencyData");
  std::vector<std::string> messages;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& m) {
    messages.push_back(engine::Log::LevelName(level) + (": " + m));
  });
  layer.Load({&wallet});

  // Entry 1 asks for 1e20, far above the limit of 2147483647, so entries 0 and 2 remain in their
  // order with 12 and 3.
  EXPECT_EQ(wallet.Data()._currencyItems,
            (std::vector<CurrencyItem>{{ECurrencyType::Star, 12}, {ECurrencyType(6), 3}}));
  // The store keeps the damaged text under its own key, and the same text is also found under the
  // backup key, so at this point both copies hold the full wallet.
  EXPECT_EQ(layer.store->GetString("CurrencyData"), text) << "the saved text is not rewritten by loading";
  EXPECT_EQ(layer.store->GetString(storage::PrefsStorageBehaviour::BackupKey("CurrencyData")), text);
  // The skipped entry is reported first and the backup second; the indexes below depend on that
  // order. The path in the message counts entries from 0, so [1] is the second one.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("CurrencyData: _currencyItems[1]._quantity: 1e+20 is not a 32-bit whole number; the "
                             "entry is skipped, the rest is kept"),
            std::string::npos)
      << messages[0];
  EXPECT_NE(messages[1].find("kept under 'CurrencyData.unreadable'"), std::string::npos) << messages[1];
}

// A negative balance reads as written; an unknown currency drops its entry, logged with
// the record and the field, and the player's text is kept aside.
TEST(CurrencyData, ANegativeBalanceReadsAsWrittenAndAnUnknownCurrencyIsLeftOutLogged) {
  fakes::SaveLayer layer;
  const std::string text =
      R"({"_currencyItems":[{"_type":5,"_quantity":-5},{"_type":999,"_quantity":40},{"_type":4,"_quantity":3}]})";
  layer.store->SetString("CurrencyData", text);
  storage::DataStorage<CurrencyData> wallet("CurrencyData");
  std::vector<std::string> messages;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& m) { messages.push_back(m); });
  layer.Load({&wallet});

  // The -5 stays as it is, since it fits 32 bits and its currency is known. Only the entry with
  // type 999 goes, although its quantity of 40 would be valid.
  EXPECT_EQ(wallet.Data()._currencyItems,
            (std::vector<CurrencyItem>{{ECurrencyType::Coin, -5}, {ECurrencyType::Star, 3}}));
  // Dropping one entry for its type triggers the same backup as a bad quantity does.
  EXPECT_EQ(layer.store->GetString(storage::PrefsStorageBehaviour::BackupKey("CurrencyData")), text);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("CurrencyData: _currencyItems[1]._type: 999 is no known currency; the entry is skipped"),
            std::string::npos)
      << messages[0];
  EXPECT_NE(messages[1].find("kept under 'CurrencyData.unreadable'"), std::string::npos) << messages[1];
}

}  // namespace
