#pragma once
// The rules that read the player's balances.

#include "config/conditions/condition_kinds.h"
#include "economy/currencies/currency.h"

namespace engine::di {
class Scope;
}

namespace economy {

class CurrencyCondition : public config::ConditionOf<config::EConditionType::Currency> {
 public:
  CurrencyCondition(ICurrencyStorage& currencyStorage, config::IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  // String: a currency member name (any letter case) or its number.
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ICurrencyStorage& _currencyStorage;
  config::IConditionDataComparer& _comparer;
};

// The three in-level tools together.
class ToolsCountCondition : public config::ConditionOf<config::EConditionType::ToolsCount> {
 public:
  ToolsCountCondition(ICurrencyStorage& currencyStorage, config::IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ICurrencyStorage& _currencyStorage;
  config::IConditionDataComparer& _comparer;
};

// The three pre-level boosters together.
class PreboostCountCondition : public config::ConditionOf<config::EConditionType::PreboosCount> {
 public:
  PreboostCountCondition(ICurrencyStorage& currencyStorage, config::IConditionDataComparer& comparer)
      : _currencyStorage(currencyStorage), _comparer(comparer) {}
  bool CheckCondition(const config::ConditionData& data) override;

 private:
  ICurrencyStorage& _currencyStorage;
  config::IConditionDataComparer& _comparer;
};

// Home scenes, with the meta rule kinds: the three kinds above. Needs ICurrencyStorage and
// the comparer (CommonConditionInstaller).
void CurrencyConditionsInstaller(engine::di::Scope& scope);

}  // namespace economy
