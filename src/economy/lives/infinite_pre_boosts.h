#pragma once
// Infinite pre-level boosters: saved end times per infinite booster currency, their
// grant behaviours, the questions "is this booster free now, for how long", and the
// in-memory choice of boosters carried from the home scene into the next level.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace economy {

struct InfinitePreBoostData {
  ECurrencyType CurrencyType = ECurrencyType::InfinitePreBoost1;
  // Ticks of the game clock.
  std::int64_t EndTime = 0;

  bool operator==(const InfinitePreBoostData&) const = default;
};

// Key "InfinitePreBoostStorageData": one entry per infinite currency ever granted.
struct InfinitePreBoostStorageData {
  std::vector<InfinitePreBoostData> InfinitePreBoosts;

  bool operator==(const InfinitePreBoostStorageData&) const = default;
};

bool ReadRecord(const std::string& text, InfinitePreBoostStorageData& out);
std::string WriteRecord(const InfinitePreBoostStorageData& record);

class IInfinitePreBoostStorage {
 public:
  virtual ~IInfinitePreBoostStorage() = default;
  // The minimum date when the type has no entry.
  virtual engine::DateTime GetEndTime(ECurrencyType currencyType) const = 0;
  virtual void SetEndTime(ECurrencyType currencyType, engine::DateTime dateTime) = 0;
};

class InfinitePreBoostStorage : public storage::DataStorage<InfinitePreBoostStorageData>,
                                public IInfinitePreBoostStorage {
 public:
  static constexpr const char* StorageKey = "InfinitePreBoostStorageData";

  InfinitePreBoostStorage() : DataStorage(StorageKey) {}

  engine::DateTime GetEndTime(ECurrencyType currencyType) const override;
  // Updates the first entry of the type in place, else appends one; saves on a change.
  void SetEndTime(ECurrencyType currencyType, engine::DateTime dateTime) override;
};

// PreBoost1..3 -> InfinitePreBoost1..3; every other currency maps to itself.
ECurrencyType TryReplaceToInfiniteVariant(ECurrencyType currencyType);

// Grants minutes of one infinite booster, after the running end if it still runs.
class AbstractInfinitePreBoostObtainBehaviour : public ICurrencyBehaviourModel {
 public:
  ECurrencyTimeType CurrencyTimeType() const override { return ECurrencyTimeType::Unlimited; }
  void ExecuteObtain(const CurrencyItemData& itemData, std::function<void()> onCallback) override;
  std::string GetFormattedData(const CurrencyItemData& itemData) override;

 protected:
  AbstractInfinitePreBoostObtainBehaviour(IInfinitePreBoostStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                          ICurrencyToViewFormatter& currencyToViewFormatter)
      : _storage(storage), _dateTimeProvider(dateTimeProvider), _currencyToViewFormatter(currencyToViewFormatter) {}

 private:
  IInfinitePreBoostStorage& _storage;
  app::IDateTimeProvider& _dateTimeProvider;
  ICurrencyToViewFormatter& _currencyToViewFormatter;
};

class InfinitePreBoost1ObtainBehaviour : public AbstractInfinitePreBoostObtainBehaviour {
 public:
  InfinitePreBoost1ObtainBehaviour(IInfinitePreBoostStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                   ICurrencyToViewFormatter& currencyToViewFormatter)
      : AbstractInfinitePreBoostObtainBehaviour(storage, dateTimeProvider, currencyToViewFormatter) {}
  ECurrencyType CurrencyType() const override { return ECurrencyType::InfinitePreBoost1; }
};
class InfinitePreBoost2ObtainBehaviour : public AbstractInfinitePreBoostObtainBehaviour {
 public:
  InfinitePreBoost2ObtainBehaviour(IInfinitePreBoostStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                   ICurrencyToViewFormatter& currencyToViewFormatter)
      : AbstractInfinitePreBoostObtainBehaviour(storage, dateTimeProvider, currencyToViewFormatter) {}
  ECurrencyType CurrencyType() const override { return ECurrencyType::InfinitePreBoost2; }
};
class InfinitePreBoost3ObtainBehaviour : public AbstractInfinitePreBoostObtainBehaviour {
 public:
  InfinitePreBoost3ObtainBehaviour(IInfinitePreBoostStorage& storage, app::IDateTimeProvider& dateTimeProvider,
                                   ICurrencyToViewFormatter& currencyToViewFormatter)
      : AbstractInfinitePreBoostObtainBehaviour(storage, dateTimeProvider, currencyToViewFormatter) {}
  ECurrencyType CurrencyType() const override { return ECurrencyType::InfinitePreBoost3; }
};

class IInfiniteBoosterTimeProvider {
 public:
  virtual ~IInfiniteBoosterTimeProvider() = default;
  // Fills a new map of every infinite booster running now with its time left.
  virtual bool IsAnyInfinite(std::map<ECurrencyType, engine::TimeSpan>& infinitesNow) = 0;
  // Whether the infinite variant of the booster (plain or infinite currency) runs now;
  // `time` always gets the text of its time left.
  virtual bool TryGetInfinityFormattedTime(ECurrencyType currencyType, std::string& time) = 0;
};

class InfiniteBoosterTimeProvider : public IInfiniteBoosterTimeProvider {
 public:
  InfiniteBoosterTimeProvider(app::ITimeFacade& timeFacade, IInfinitePreBoostStorage& storage)
      : _timeFacade(timeFacade), _storage(storage) {}

  bool IsAnyInfinite(std::map<ECurrencyType, engine::TimeSpan>& infinitesNow) override;
  bool TryGetInfinityFormattedTime(ECurrencyType currencyType, std::string& time) override;
  // The end of the infinite variant minus now; running exactly when positive.
  bool TryGetInfinityTime(ECurrencyType currencyType, engine::TimeSpan& time);

 private:
  const std::set<ECurrencyType> _infinityPreBoosts{ECurrencyType::InfinitePreBoost1, ECurrencyType::InfinitePreBoost2,
                                                   ECurrencyType::InfinitePreBoost3};
  app::ITimeFacade& _timeFacade;
  IInfinitePreBoostStorage& _storage;
};

// The boosters of the next level start and how many of each to pay from the balance
// (0 for one its infinite variant covers). In memory only.
class IPreBoostsVirtualStorage {
 public:
  virtual ~IPreBoostsVirtualStorage() = default;
  // A second add for a type replaces its count.
  virtual void AddActivePreBoost(ECurrencyType currencyType, std::int32_t count) = 0;
  virtual void ClearActivePreBoost(ECurrencyType currencyType) = 0;
  virtual void ClearActivePreBoosts() = 0;
  virtual const std::map<ECurrencyType, std::int32_t>& GetActivePreBoosts() const = 0;
  virtual bool IsContainsActivePreBoost(ECurrencyType currencyType) const = 0;
};

class PreBoostsVirtualStorage : public IPreBoostsVirtualStorage {
 public:
  void AddActivePreBoost(ECurrencyType currencyType, std::int32_t count) override {
    _activePreBoosts[currencyType] = count;
  }
  void ClearActivePreBoost(ECurrencyType currencyType) override { _activePreBoosts.erase(currencyType); }
  void ClearActivePreBoosts() override { _activePreBoosts.clear(); }
  const std::map<ECurrencyType, std::int32_t>& GetActivePreBoosts() const override { return _activePreBoosts; }
  bool IsContainsActivePreBoost(ECurrencyType currencyType) const override {
    return _activePreBoosts.count(currencyType) > 0;
  }

 private:
  std::map<ECurrencyType, std::int32_t> _activePreBoosts;
};

}  // namespace economy
