#pragma once
// The lives modifier: a feature (the battle pass premium) raises the maximum of lives
// or shortens the refill delay for a while and puts the configured values back later.

#include <cstdint>
#include <map>
#include <vector>

#include "economy/currencies/currency.h"
#include "economy/lives/health_config.h"
#include "ui/modifiers/modifiers.h"

namespace economy {

enum class EModifierHealthType : std::int32_t {
  None = 0,
  MaxLifeAmount = 1,
  RestoreTimeDelay = 2,
};

// A new maximum for MaxLifeAmount, a new delay in seconds for RestoreTimeDelay. Applied
// in key order.
class HealthModifierInfoData : public ui::IModifierInfoData {
 public:
  HealthModifierInfoData() = default;
  explicit HealthModifierInfoData(std::map<EModifierHealthType, std::int32_t> values) : Values(std::move(values)) {}
  ui::Modifiers::EModifierType ModifierType() const override { return ui::Modifiers::EModifierType::Health; }

  std::map<EModifierHealthType, std::int32_t> Values;
};

class IHealthModifierBehaviour : public virtual ui::IModifierModelBehaviour {
 public:
  virtual void ResetData(const std::vector<EModifierHealthType>& modifierTypes) = 0;
};

class HealthModifierModelBehaviour : public IHealthModifierBehaviour {
 public:
  // Takes the provider's current values as the defaults: made on first use, after
  // configuration has been read.
  HealthModifierModelBehaviour(IHealthConfigProvider& configProvider, ICurrencyStorage& currencyStorage);

  ui::Modifiers::EModifierType ModifierType() const override { return ui::Modifiers::EModifierType::Health; }
  // Values of 0 or less (a delay below 1) are ignored. With `revert`, a raised maximum
  // also fills the lives up to it.
  void ObtainData(const ui::IModifierInfoData& data, bool revert) override;
  // Back to the defaults; a balance above the default maximum is lowered to it.
  void ResetData(const std::vector<EModifierHealthType>& modifierTypes) override;

 private:
  IHealthConfigProvider& _configProvider;
  ICurrencyStorage& _currencyStorage;
  std::map<EModifierHealthType, std::int32_t> _defaultValues;
};

}  // namespace economy
