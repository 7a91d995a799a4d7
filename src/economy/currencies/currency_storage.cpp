#include "economy/currencies/currency_storage.h"

#include <limits>
#include <string>

#include "engine/core/log.h"

namespace economy {

namespace {

std::string Describe(ECurrencyType type) {
  const auto name = CurrencyName(type);
  return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

}  // namespace

std::int32_t CurrencyStorage::GetCurrency(ECurrencyType type) { return _data[type].Quantity(); }

bool CurrencyStorage::HaveCurrency(ECurrencyType type, std::int32_t value) { return GetCurrency(type) >= value; }

void CurrencyStorage::AddCurrency(ECurrencyType type, std::int32_t value) { (void)TryAddCurrency(type, value); }

bool CurrencyStorage::TryAddCurrency(ECurrencyType type, std::int32_t value) {
  const std::int32_t oldValue = GetCurrency(type);
  const std::int64_t sum = static_cast<std::int64_t>(oldValue) + value;
  if (sum < 0) {
    engine::Log::Warning("CurrencyStorage: refused to take " + std::to_string(-static_cast<std::int64_t>(value)) + " " +
                         Describe(type) + " from a balance of " + std::to_string(oldValue));
    return false;
  }
  const auto newValue = static_cast<std::int32_t>(
      sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : sum);
  _data.Set(CurrencyItem(type, newValue));
  ChangeData(type, oldValue, newValue);
  return true;
}

bool CurrencyStorage::SetCurrency(ECurrencyType type, std::int32_t value) {
  const std::int32_t oldValue = GetCurrency(type);
  if (value < 0) {
    engine::Log::Warning("CurrencyStorage: refused to set " + Describe(type) + " to " + std::to_string(value));
    return false;
  }
  _data.Set(CurrencyItem(type, value));
  ChangeData(type, oldValue, value);
  return true;
}

bool CurrencyStorage::SpendCurrency(ECurrencyType type, std::int32_t value, const AnalyticsSpendCoinsData* data) {
  // A negative spend would be a grant in disguise.
  if (value < 0 || !HaveCurrency(type, value)) return false;
  const std::int32_t oldValue = GetCurrency(type);
  const std::int32_t newValue = oldValue - value;
  _data.Set(CurrencyItem(type, newValue));
  // Before the change events, so a listener can tell the coin change that follows.
  if (type == ECurrencyType::Coin && data) OnCoinsSpend.Raise(*data);
  ChangeData(type, oldValue, newValue);
  return true;
}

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

void CurrencyStorage::Dispose() {
  OnChange.Clear();
  OnCoinsSpend.Clear();
  DataStorage::Dispose();
}

}  // namespace economy
