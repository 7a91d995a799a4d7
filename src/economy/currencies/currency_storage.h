#pragma once
// The one saved store of all balances (key "CurrencyData").

#include <cstdint>

#include "economy/currencies/currency.h"
#include "storage/data_storage.h"

namespace storage {
struct DefaultRecordSource;
}

namespace economy {

// Every change goes through one step: nothing for an equal value; otherwise OnChange,
// then OnDataChanged (the save layer writes the record once per change). A balance
// never goes below 0: a spend, a negative add or a set that would take it there is
// refused, logged and changes nothing; a sum past the 32-bit range stops at the
// largest value.
// The record a fresh player starts with: "CurrencyData.json" of the defaults, every
// currency listed.
storage::DefaultRecordSource CurrencyDefaultRecordSource();

class CurrencyStorage : public storage::DataStorage<CurrencyData>, public ICurrencyStorage {
 public:
  static constexpr const char* StorageKey = "CurrencyData";
  CurrencyStorage() : DataStorage(StorageKey) {}

  std::int32_t GetCurrency(ECurrencyType type) override;
  void AddCurrency(ECurrencyType type, std::int32_t value) override;
  void SetCurrency(ECurrencyType type, std::int32_t value) override;
  bool SpendCurrency(ECurrencyType type, std::int32_t value, const AnalyticsSpendCoinsData* data) override;
  using ICurrencyStorage::SpendCurrency;
  bool HaveCurrency(ECurrencyType type, std::int32_t value) override;

  void AddCurrency(const CurrencyItem& item) { AddCurrency(item.Type(), item.Quantity()); }
  void SetCurrency(const CurrencyItem& item) { SetCurrency(item.Type(), item.Quantity()); }
  bool HaveCurrency(const CurrencyItem& item) { return HaveCurrency(item.Type(), item.Quantity()); }

  // The record's text form: "Star 12Coin 450".
  std::string ToString() const;

  void Dispose() override;

 private:
  void ChangeData(ECurrencyType type, std::int32_t oldValue, std::int32_t newValue);
};

}  // namespace economy
