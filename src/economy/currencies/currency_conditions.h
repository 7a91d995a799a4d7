#pragma once
// The rules that read the player's balances.

#include <cstdint>
#include <optional>

#include "config/conditions/condition_kinds.h"
#include "economy/currencies/currency.h"

namespace engine::di {
class Scope;
}

namespace economy {

class CurrencyCondition : public config::ComparedCondition<config::EConditionType::Currency, ICurrencyStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  // String: a currency member name (any letter case) or its number.
  std::optional<std::int32_t> Fact(ICurrencyStorage& currencyStorage, const config::ConditionData& data) override;
};

// The three in-level tools together.
class ToolsCountCondition : public config::ComparedCondition<config::EConditionType::ToolsCount, ICurrencyStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ICurrencyStorage& currencyStorage, const config::ConditionData& data) override;
};

// The three pre-level boosters together.
class PreboostCountCondition
    : public config::ComparedCondition<config::EConditionType::PreboosCount, ICurrencyStorage> {
 public:
  using ComparedCondition::ComparedCondition;

 protected:
  std::optional<std::int32_t> Fact(ICurrencyStorage& currencyStorage, const config::ConditionData& data) override;
};

// Home scenes, with the meta rule kinds: the three kinds above. Needs ICurrencyStorage and
// the comparer (CommonConditionInstaller).
void CurrencyConditionsInstaller(engine::di::Scope& scope);

}  // namespace economy
