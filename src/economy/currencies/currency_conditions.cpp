/*
 * Supplies the numbers that balance rules compare: one named currency, the three tools together,
 * or the three pre-level boosters together. Each Fact reads the currency storage when called and
 * keeps nothing between calls. Only the single-currency rule looks at the data passed to it, and
 * only it can come back without a number.
 */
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
  // Built from AllCurrencyTypes on each call, so a currency added there can be named in a rule
  // with no change here.
  std::array<EnumName<ECurrencyType>, AllCurrencyTypes.size()> members{};
  for (std::size_t i = 0; i < members.size(); ++i) members[i] = {AllCurrencyTypes[i].Type, AllCurrencyTypes[i].Name};
  return ParseMember(text, members);
}

// Sums of balances wrap around like any 32-bit sum.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b, std::int32_t c) {
  // Unsigned addition keeps overflow defined, where a signed sum would be undefined behaviour:
  // 2147483647 + 1 + 0 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b) +
                                   static_cast<std::uint32_t>(c));
}

}  // namespace

std::optional<std::int32_t> CurrencyCondition::Fact(ICurrencyStorage& currencyStorage, const ConditionData& data) {
  const auto type = ParseCurrency(data.String);
  // An unknown name gives no number rather than 0, which would read like an empty balance.
  if (!type) return std::nullopt;
  return currencyStorage.GetCurrency(*type);
}

std::optional<std::int32_t> ToolsCountCondition::Fact(ICurrencyStorage& currencyStorage, const ConditionData&) {
  return WrappingSum(currencyStorage.GetCurrency(ECurrencyType::Tool1),
                     currencyStorage.GetCurrency(ECurrencyType::Tool2),
                     currencyStorage.GetCurrency(ECurrencyType::Tool3));
}

std::optional<std::int32_t> PreboostCountCondition::Fact(ICurrencyStorage& currencyStorage, const ConditionData&) {
  return WrappingSum(currencyStorage.GetCurrency(ECurrencyType::PreBoost1),
                     currencyStorage.GetCurrency(ECurrencyType::PreBoost2),
                     currencyStorage.GetCurrency(ECurrencyType::PreBoost3));
}

void CurrencyConditionsInstaller(engine::di::Scope& scope) {
  scope.Bind<CurrencyCondition>().As<config::ICondition>();
  scope.Bind<ToolsCountCondition>().As<config::ICondition>();
  scope.Bind<PreboostCountCondition>().As<config::ICondition>();
}

}  // namespace economy
