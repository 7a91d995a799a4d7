#pragma once
// Filling the box: a won level's coins go in up to the capacity (the second milestone).
// The last added amount lives in memory for the run, so the level window and then the home
// window count up from it.

#include <cstdint>
#include <string>

namespace contracts {
class ILocalization;
}

namespace events {

class IEventMoneyBoxDataProvider;
class IEventMoneyBoxStorage;

class IAccumulatedEventMoneyBoxStorage {
 public:
  virtual ~IAccumulatedEventMoneyBoxStorage() = default;
  // True when all of `value` fit; a full box takes nothing (and answers true only for 0).
  virtual bool TryAddMoney(std::int32_t value) = 0;
  virtual bool MoneyBoxIsFull() const = 0;
  // Empty below 1 coin, the full text when full, else the digits.
  virtual std::string GetFormattedAccumulatedMoney() const = 0;
  virtual std::int32_t GetLastAddedMoney() const = 0;
  virtual void ResetLastAddedMoney() = 0;
  virtual std::int32_t GetAccumulatedMoney() const = 0;
};

class AccumulatedEventMoneyBoxStorage : public IAccumulatedEventMoneyBoxStorage {
 public:
  static constexpr const char* FullText = "UI/MONEY_BOX_FULL";

  AccumulatedEventMoneyBoxStorage(IEventMoneyBoxStorage& storage, IEventMoneyBoxDataProvider& dataProvider,
                                  contracts::ILocalization& localization)
      : _storage(storage), _dataProvider(dataProvider), _localization(localization) {}

  bool TryAddMoney(std::int32_t value) override;
  bool MoneyBoxIsFull() const override;
  std::string GetFormattedAccumulatedMoney() const override;
  std::int32_t GetLastAddedMoney() const override { return _lastAddedMoney; }
  void ResetLastAddedMoney() override { _lastAddedMoney = 0; }
  std::int32_t GetAccumulatedMoney() const override;

 private:
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  contracts::ILocalization& _localization;
  std::int32_t _lastAddedMoney = 0;
};

}  // namespace events
