/*
 * Writes changed lives settings straight into the config provider and later writes back the values
 * the provider gave at construction. No record is kept of which change is in force, so a reset
 * does the same work whether or not one was applied. The Life balance is touched just to fill it
 * up to the maximum or to cut it down to the default one.
 */
#include "economy/lives/health_modifier.h"

namespace economy {

HealthModifierModelBehaviour::HealthModifierModelBehaviour(IHealthConfigProvider& configProvider,
                                                           ICurrencyStorage& currencyStorage)
    : _configProvider(configProvider), _currencyStorage(currencyStorage) {
  _defaultValues[EModifierHealthType::MaxLifeAmount] = _configProvider.MaxLifes();
  _defaultValues[EModifierHealthType::RestoreTimeDelay] = _configProvider.RestorationDelay();
}

void HealthModifierModelBehaviour::ObtainData(const ui::IModifierInfoData& data, bool revert) {
  const auto* health = dynamic_cast<const HealthModifierInfoData*>(&data);
  if (!health) return;
  for (const auto& [type, value] : health->Values) {
    if (type == EModifierHealthType::MaxLifeAmount && value > 0) _configProvider.SetMaxLifes(value);
    if (type == EModifierHealthType::RestoreTimeDelay && value >= 1) _configProvider.SetRestorationDelay(value);
    // Compares with the maximum as it stands after the line above: going from 5 to 8 with 3 lives
    // fills the balance to 8, while a balance of 9 stays.
    if (type == EModifierHealthType::MaxLifeAmount && revert &&
        _currencyStorage.GetCurrency(ECurrencyType::Life) < _configProvider.MaxLifes())
      _currencyStorage.SetCurrency(ECurrencyType::Life, _configProvider.MaxLifes());
  }
}

void HealthModifierModelBehaviour::ResetData(const std::vector<EModifierHealthType>& modifierTypes) {
  for (const EModifierHealthType type : modifierTypes) {
    const auto it = _defaultValues.find(type);
    if (it == _defaultValues.end()) continue;
    if (type == EModifierHealthType::RestoreTimeDelay) _configProvider.SetRestorationDelay(it->second);
    if (type == EModifierHealthType::MaxLifeAmount) {
      _configProvider.SetMaxLifes(it->second);
      // With a default of 5, a balance of 8 drops to 5 and a balance of 3 stays 3.
      if (_currencyStorage.GetCurrency(ECurrencyType::Life) > it->second)
        _currencyStorage.SetCurrency(ECurrencyType::Life, it->second);
    }
  }
}

}  // namespace economy
