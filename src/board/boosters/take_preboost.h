#pragma once
// The take-a-pre-boost offer: after a lost story level, and when its rules allow, one
// pre-level booster is advised for the next attempt (drawn among the unlocked ones,
// weighted by what the player owns). The player uses an owned one or buys one, and the
// next play-level window shows it selected; or closes the offer, which counts as a
// refusal for the rules.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/boosters/play_level_preboost_selector.h"
#include "board/boosters/take_preboost_controller.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "config/conditions/condition_data.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "ui/windows/ui_controller.h"

namespace config {
class IConditionsChecker;
}
namespace contracts {
class IShopAnalyticsHelper;
}
namespace economy {
class IInfiniteBoosterTimeProvider;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace board {

// One booster the offer may advise; JSON keys as the members.
struct TakePreBoostItemData {
  // The story level from which it may be offered.
  std::int32_t Level = 0;
  // In coins.
  std::int32_t Price = 0;
  economy::ECurrencyType Name = economy::ECurrencyType::PreBoost1;
};

// Configuration "TakePreboost".
struct TakePreBoostData {
  std::string Name;
  bool Enabled = false;
  std::string LocalizationKey;
  // In priority of listing.
  std::vector<TakePreBoostItemData> PreBoostItems;
  // All must hold for the offer to appear.
  config::ConditionDataList _conditionDatas;

  const config::ConditionDataList& ConditionDatas() const { return _conditionDatas; }
};

engine::Result<void> ReadConfig(const std::string& text, TakePreBoostData& out);

class ITakePreBoostDataProvider {
 public:
  virtual ~ITakePreBoostDataProvider() = default;
  // Nothing before configuration is read or without a record.
  virtual const std::optional<TakePreBoostData>& GetData() const = 0;
  // The first item of that booster; nullptr when none.
  virtual const TakePreBoostItemData* GetPreBoostData(economy::ECurrencyType currency) const = 0;
  virtual config::ConditionDataList GetConditions() const = 0;
  virtual std::vector<economy::ECurrencyType> GetPreBoostTypes() const = 0;
  // Unlocked at the player's level and not infinite now, in list order, duplicates kept.
  virtual std::vector<economy::ECurrencyType> GetAvailablePreBoostTypes() const = 0;
};

class TakePreBoostDataProvider : public ITakePreBoostDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  TakePreBoostDataProvider(config::IConfigDatabase& configDatabase,
                           storage::IPlayerProgressStorage& playerProgressStorage,
                           economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider)
      : _configDatabase(configDatabase),
        _playerProgressStorage(playerProgressStorage),
        _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider) {}

  void Initialize() override;
  const std::optional<TakePreBoostData>& GetData() const override { return _data; }
  const TakePreBoostItemData* GetPreBoostData(economy::ECurrencyType currency) const override;
  config::ConditionDataList GetConditions() const override;
  std::vector<economy::ECurrencyType> GetPreBoostTypes() const override;
  std::vector<economy::ECurrencyType> GetAvailablePreBoostTypes() const override;
  // The available item of the highest level, when the record's first Level rule holds
  // (the debug console shows the level it asks for); nullptr otherwise.
  const TakePreBoostItemData* GetPreBoostWithCurrentLevel(config::IConditionsChecker& conditionsChecker) const;

 private:
  bool IsAvailable(const TakePreBoostItemData& item) const;

  config::IConfigDatabase& _configDatabase;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  std::optional<TakePreBoostData> _data;
};

// The offer's window, as its controller hears it.
class ITakePreBoostWindow {
 public:
  virtual ~ITakePreBoostWindow() = default;
  // After Buy: paid (the booster was given), or not (the buy flag is set).
  engine::Event<> OnClickBuy;
  // After Close or Use.
  engine::Event<> OnClickClose;
};

class TakePreBoostController : public ITakePreBoostController,
                               public ui::IAfterWindowSwitchListener,
                               public engine::IDisposable {
 public:
  TakePreBoostController(ITakePreBoostDataProvider& dataProvider, ITakePreboostVirtualStorage& virtualStorage,
                         ui::IUiController& uiController, economy::ICurrencyStorage& currencyStorage,
                         config::IConditionsChecker& conditionsChecker, ITakePreBoostWindow& window,
                         contracts::IShopAnalyticsHelper& shopAnalyticsHelper);

  bool TryShowPreboost() override;
  void ResetAfterWin() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _windowEvents.Clear(); }

  // The offer's own draws; tests seed it.
  engine::IRandomSource& Random() { return _random; }

 private:
  // Sets the advised booster: weighted by the balances, uniform when nothing is owned.
  // False (and none advised) when no booster is available.
  bool CheckAdvisedPreBooster();
  void OnClickBuy();
  void OnClickClose();

  ITakePreBoostDataProvider& _dataProvider;
  ITakePreboostVirtualStorage& _virtualStorage;
  ui::IUiController& _uiController;
  economy::ICurrencyStorage& _currencyStorage;
  config::IConditionsChecker& _conditionsChecker;
  contracts::IShopAnalyticsHelper& _shopAnalyticsHelper;
  engine::SharedRandom _random;
  engine::SubscriptionBag _windowEvents;
};

// Makes the play-level window start with the boosters taken from the offer selected,
// once.
class TakePreboostPlayWindowPreboostSelector : public IPlayLevelWindowPreboostSelector {
 public:
  explicit TakePreboostPlayWindowPreboostSelector(ITakePreboostVirtualStorage& virtualStorage)
      : _virtualStorage(virtualStorage) {}
  bool CheckSelectionRequired(economy::ECurrencyType preboostType) override;
  void ResetRequiredSelection() override { _virtualStorage.ResetSelected(); }

 private:
  ITakePreboostVirtualStorage& _virtualStorage;
};

}  // namespace board
