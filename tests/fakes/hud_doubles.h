#pragma once
// Doubles the HUD and level-panel tests share: balances kept in a map that report each
// real change, and panel settings that attach every panel to the panel layer.

#include <cstdint>
#include <map>

#include "economy/currencies/currency.h"
#include "ui/windows/panel_base.h"

namespace fakes {

class FakeCurrencyStorage : public economy::ICurrencyStorage {
 public:
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override {
    const std::int32_t old = balances[type];
    if (value == 0) return;
    balances[type] = old + value;
    OnChange.Raise(type, old, old + value);
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
};

class PanelAttach : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

}  // namespace fakes
