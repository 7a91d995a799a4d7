#pragma once
// Granting a reward item: each currency has a grant behaviour (a balance, a timer, a
// content flow); the provider picks it by currency, falling back to the plain
// behaviour, and the obtain handler is the one entry every reward goes through.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"

namespace storage {
class IStorageTransactions;
}

namespace economy {

class ISaveRewardStorage;

class ICurrencyBehaviourModel {
 public:
  virtual ~ICurrencyBehaviourModel() = default;
  // The currency this behaviour serves; the provider keys behaviours by it.
  virtual ECurrencyType CurrencyType() const = 0;
  virtual ECurrencyTimeType CurrencyTimeType() const = 0;
  // Grants the item. Only content behaviours (decor, pets) call `onCallback`, when
  // their flow has ended; a caller must not wait for it with any other currency.
  virtual void ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> onCallback) = 0;
  // The text shown for the item's amount ("x5", "1h").
  virtual std::string GetFormattedData(const CurrencyItemData& itemData) = 0;
};

// A behaviour that grants several items of its currency in one flow.
class IMultipleCurrencyBehaviourModel {
 public:
  virtual ~IMultipleCurrencyBehaviourModel() = default;
  virtual void ExecuteObtain(const std::vector<CurrencyItemData>& itemData, std::function<void()> onCallback) = 0;
};

class ICurrencyBehaviourModelProvider {
 public:
  virtual ~ICurrencyBehaviourModelProvider() = default;
  // The behaviour bound for the currency, else a plain default one; never null. The
  // default one is owned by the provider and stays valid while the provider lives.
  virtual ICurrencyBehaviourModel& GetBehaviour(ECurrencyType currencyType) = 0;
};

class ICurrencyObtainHandler {
 public:
  virtual ~ICurrencyObtainHandler() = default;
  // Grants one item through its currency's behaviour, every record the grant changes
  // written in one change (an infinite-lives end with the lives). A line of an unknown
  // currency or with a negative amount is logged and skipped.
  virtual void OnCurrencyObtained(const CurrencyItemData& itemData) = 0;
};

// The crediting of a won level's reward as it arrives (its coins, stars and room-event
// tokens landing on their counters): only these arrivals settle the pending level
// reward, so a purchase or a gift while the reward waits leaves it owed in full.
class IPendingRewardObtainHandler {
 public:
  virtual ~IPendingRewardObtainHandler() = default;
  // Grants the item as OnCurrencyObtained does and takes that much off the pending
  // reward (the counters stop at 0), both in one change.
  virtual void OnPendingRewardObtained(const CurrencyItemData& itemData) = 0;
};

// Whether a reward line may be credited at all: a known currency and an amount of 0
// or more. Logs the refused line under `context`.
bool IsGrantableItem(const CurrencyItemData& itemData, const char* context);

// The plain behaviour: adds the amount to the balance.
class DefaultCurrencyModel : public ICurrencyBehaviourModel {
 public:
  DefaultCurrencyModel(ICurrencyStorage& currencyStorage, ICurrencyToViewFormatter& currencyToViewFormatter)
      : _currencyStorage(currencyStorage), _currencyToViewFormatter(currencyToViewFormatter) {}

  // It serves whatever it is handed; it has no currency of its own.
  ECurrencyType CurrencyType() const override { return ECurrencyType::Hard; }
  ECurrencyTimeType CurrencyTimeType() const override { return ECurrencyTimeType::Once; }
  void ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> onCallback) override;
  std::string GetFormattedData(const CurrencyItemData& itemData) override;

 private:
  ICurrencyStorage& _currencyStorage;
  ICurrencyToViewFormatter& _currencyToViewFormatter;
};

class CurrencyBehaviourModelProvider : public ICurrencyBehaviourModelProvider {
 public:
  // `behaviours`: every behaviour of the scope and its parents. Two for one currency
  // are a wiring error: throws std::logic_error.
  CurrencyBehaviourModelProvider(std::vector<ICurrencyBehaviourModel*> behaviours,
                                 ICurrencyToViewFormatter& currencyToViewFormatter, ICurrencyStorage& currencyStorage);

  ICurrencyBehaviourModel& GetBehaviour(ECurrencyType currencyType) override;

 private:
  std::unordered_map<ECurrencyType, ICurrencyBehaviourModel*> _behaviours;
  // The default behaviour keeps no state, so one instance serves every currency.
  DefaultCurrencyModel _defaultModel;
};

class CurrencyObtainHandler : public ICurrencyObtainHandler, public IPendingRewardObtainHandler {
 public:
  CurrencyObtainHandler(ICurrencyBehaviourModelProvider& currencyBehaviourModelProvider,
                        ISaveRewardStorage& saveRewardStorage, storage::IStorageTransactions& transactions)
      : _currencyBehaviourModelProvider(currencyBehaviourModelProvider),
        _saveRewardStorage(saveRewardStorage),
        _transactions(transactions) {}

  void OnCurrencyObtained(const CurrencyItemData& itemData) override;
  void OnPendingRewardObtained(const CurrencyItemData& itemData) override;

 private:
  ICurrencyBehaviourModelProvider& _currencyBehaviourModelProvider;
  ISaveRewardStorage& _saveRewardStorage;
  storage::IStorageTransactions& _transactions;
};

}  // namespace economy
