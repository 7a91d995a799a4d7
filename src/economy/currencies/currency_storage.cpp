/*
 * Keeps the balances in one saved record and tells listeners when one of them moves. Adding,
 * setting and spending share one pattern: read the old balance, store the new one, then let
 * ChangeData raise the events. Because the store comes first, a listener that asks for the balance
 * already gets the new value.
 */
#include "economy/currencies/currency_storage.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace economy {

namespace {

// A type without a name is shown by its number, so its quantity can still be told apart in the
// text.
std::string Describe(ECurrencyType type) {
  const auto name = CurrencyName(type);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

}  // namespace

std::int32_t CurrencyStorage::GetCurrency(ECurrencyType type) { return _data[type].Quantity(); }

bool CurrencyStorage::HaveCurrency(ECurrencyType type, std::int32_t value) { return GetCurrency(type) >= value; }

namespace {

// A balance stops at the ends of the 32-bit range instead of wrapping round.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The sum is formed in 64 bits and then cut to range: 2147483600 plus 100 is stored as 2147483647.
// The event carries the stored value, so listeners see a rise of 47, not 100.
void CurrencyStorage::AddCurrency(ECurrencyType type, std::int32_t value) {
  const std::int32_t oldValue = GetCurrency(type);
  const std::int32_t newValue = Clamped(static_cast<std::int64_t>(oldValue) + value);
  _data.Set(CurrencyItem(type, newValue));
  ChangeData(type, oldValue, newValue);
}

void CurrencyStorage::SetCurrency(ECurrencyType type, std::int32_t value) {
  const std::int32_t oldValue = GetCurrency(type);
  _data.Set(CurrencyItem(type, value));
  ChangeData(type, oldValue, value);
}

bool CurrencyStorage::SpendCurrency(ECurrencyType type, std::int32_t value, const AnalyticsSpendCoinsData* data) {
  // Too small a balance ends the call before anything is stored or raised, so a false result
  // leaves no trace.
  if (!HaveCurrency(type, value)) return false;
  const std::int32_t oldValue = GetCurrency(type);
  const std::int32_t newValue = Clamped(static_cast<std::int64_t>(oldValue) - value);
  _data.Set(CurrencyItem(type, newValue));
  // Before the change events, so a listener can tell the coin change that follows.
  if (type == ECurrencyType::Coin && data) OnCoinsSpend.Raise(*data);
  ChangeData(type, oldValue, newValue);
  return true;
}

// The one place where OnChange is raised. Equal values stop here, so setting a balance to what it
// already is notifies nobody and does not mark the record as changed.
void CurrencyStorage::ChangeData(ECurrencyType type, std::int32_t oldValue, std::int32_t newValue) {
  if (oldValue == newValue) return;
  OnChange.Raise(type, oldValue, newValue);
  Changed();
}

std::string CurrencyStorage::ToString() const {
  std::string text;
  for (const auto& item : _data._currencyItems) {
    text += Describe(item.Type());
    text += ' ';
    text += std::to_string(item.Quantity());
  }
  return text;
}

// The currency events are declared outside DataStorage, so they are emptied here before the base
// class does its own part.
void CurrencyStorage::Dispose() {
  OnChange.Clear();
  OnCoinsSpend.Clear();
  DataStorage::Dispose();
}

}  // namespace economy
