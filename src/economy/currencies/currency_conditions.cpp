#include "economy/currencies/currency_conditions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/conditions/condition_parsing.h"
#include "engine/di/container.h"

namespace economy {

using config::ConditionData;

namespace {

using config::EnumName;
using config::ParseMember;

std::optional<ECurrencyType> ParseCurrency(std::string_view text) {
  std::array<EnumName<ECurrencyType>, AllCurrencyTypes.size()> members{};
  for (std::size_t i = 0; i < members.size(); ++i) members[i] = {AllCurrencyTypes[i].Type, AllCurrencyTypes[i].Name};
  return ParseMember(text, members);
}

// Sums of balances wrap around like any 32-bit sum.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b, std::int32_t c) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b) +
                                   static_cast<std::uint32_t>(c));
}

}  // namespace

bool CurrencyCondition::CheckCondition(const ConditionData& data) {
  const auto type = ParseCurrency(data.String);
  if (!type) return false;
  return _comparer.CheckValueCondition(_currencyStorage.GetCurrency(*type), data);
}

bool ToolsCountCondition::CheckCondition(const ConditionData& data) {
  using economy::ECurrencyType;
  const std::int32_t total = WrappingSum(_currencyStorage.GetCurrency(ECurrencyType::Tool1),
                                         _currencyStorage.GetCurrency(ECurrencyType::Tool2),
                                         _currencyStorage.GetCurrency(ECurrencyType::Tool3));
  return _comparer.CheckValueCondition(total, data);
}

bool PreboostCountCondition::CheckCondition(const ConditionData& data) {
  using economy::ECurrencyType;
  const std::int32_t total = WrappingSum(_currencyStorage.GetCurrency(ECurrencyType::PreBoost1),
                                         _currencyStorage.GetCurrency(ECurrencyType::PreBoost2),
                                         _currencyStorage.GetCurrency(ECurrencyType::PreBoost3));
  return _comparer.CheckValueCondition(total, data);
}

void CurrencyConditionsInstaller(engine::di::Scope& scope) {
  using Comparer = config::IConditionDataComparer;
  scope.Bind<CurrencyCondition>().As<config::ICondition>().With<ICurrencyStorage, Comparer>();
  scope.Bind<ToolsCountCondition>().As<config::ICondition>().With<ICurrencyStorage, Comparer>();
  scope.Bind<PreboostCountCondition>().As<config::ICondition>().With<ICurrencyStorage, Comparer>();
}

}  // namespace economy
