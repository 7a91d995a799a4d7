/*
 * Gives the currency rules a wallet that a test fills by hand: the storage fake is bound under the
 * storage interface, the installer adds the real rules to the scene, and a counter records how
 * often a rule reads a balance.
 */
#pragma once
// The balances as the currency rules read them.

#include <cstdint>
#include <map>

#include "economy/currencies/currency.h"
#include "economy/currencies/currency_conditions.h"
#include "engine/di/container.h"

namespace condition_fakes {

class FakeCurrencyStorage : public economy::ICurrencyStorage {
 public:
  std::int32_t GetCurrency(economy::ECurrencyType type) override {
    ++Reads;
    // operator[] inserts a missing entry, so a currency the test has not set reads as 0.
    return Balances[type];
  }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override { Balances[type] += value; }

  std::map<economy::ECurrencyType, std::int32_t> Balances;
  int Reads = 0;
};

struct CurrencyFacts {
  FakeCurrencyStorage currency;
  void Bind(engine::di::Scope& scope) { scope.BindInstance(currency).As<economy::ICurrencyStorage>(); }
  static void Install(engine::di::Scope& scene) { economy::CurrencyConditionsInstaller(scene); }
};

}  // namespace condition_fakes
