#pragma once
// The battle pass's console page, "BattlePass", and the facade it reads the season
// through.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/debug_console/event_debug_page.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace app {
struct EventConsolePage;
class IContextSwitcherController;
}  // namespace app
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IDebugConsoleStorage;
class IStorageTransactions;
}  // namespace storage

namespace events {

class IBattlePassCompleteRewardController;
class IBattlePassConfigProvider;
class IBattlePassController;
class IBattlePassEventStateController;
class IBattlePassStepController;

const char* BattlePassEventStateName(EBattlePassEventState state);
// "MM/dd/yyyy HH:mm:ss", the only form the end-date box reads and writes.
std::string FormatBattlePassDate(engine::DateTime date);
std::optional<engine::DateTime> ParseBattlePassDate(const std::string& text);

class IBattlePassEventDebugFacade {
 public:
  virtual ~IBattlePassEventDebugFacade() = default;
  // A state of the season's state machine has finished.
  engine::Event<> OnStateChanged;
  virtual EBattlePassEventState EventState() const = 0;
  virtual engine::DateTime EventFinishDate() const = 0;
  // Refused while a season runs (an error in the log; the page shows nothing).
  virtual bool TryStartEvent(const std::string& seasonId) = 0;
  // Refused while none runs.
  virtual bool TryFinishEvent() = 0;
  // The points balance moved by amount (negative lowers it), with the steps it opens.
  virtual void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>& onChange) = 0;
  virtual bool TryClearData() = 0;
  // Refused without a running season, or at or before its start.
  virtual bool TryChangeEventEndDate(engine::DateTime endDate,
                                     const std::function<void(engine::DateTime)>& onChange) = 0;
  // The pass's tutorials are not switched from the console: this does nothing.
  virtual void ActivateTutorial(bool activate) = 0;
  virtual void TakeAllRewards() = 0;
  virtual std::int32_t GetEventCurrencyAmount() = 0;
  virtual const std::vector<std::string>& GetSeasonIds() const = 0;
  // The saved season's id; empty before any season ran.
  virtual const std::string& SeasonId() const = 0;
};

class BattlePassEventDebugFacade : public IBattlePassEventDebugFacade, public engine::IDisposable {
 public:
  BattlePassEventDebugFacade(IBattlePassController& battlePassController, IBattlePassStepController& stepController,
                             IBattlePassStorage& battlePassStorage, economy::ICurrencyStorage& currencyStorage,
                             IBattlePassCompleteRewardController& completeRewardController,
                             IBattlePassEventStateController& eventStateController,
                             IBattlePassConfigProvider& configProvider, storage::IStorageTransactions& transactions);
  EBattlePassEventState EventState() const override;
  engine::DateTime EventFinishDate() const override;
  bool TryStartEvent(const std::string& seasonId) override;
  bool TryFinishEvent() override;
  void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>& onChange) override;
  bool TryClearData() override;
  bool TryChangeEventEndDate(engine::DateTime endDate, const std::function<void(engine::DateTime)>& onChange) override;
  void ActivateTutorial(bool) override {}
  void TakeAllRewards() override;
  std::int32_t GetEventCurrencyAmount() override;
  const std::vector<std::string>& GetSeasonIds() const override;
  const std::string& SeasonId() const override;
  void Dispose() override { _stateEnd.Reset(); }

 private:
  IBattlePassController& _battlePassController;
  IBattlePassStepController& _stepController;
  IBattlePassStorage& _battlePassStorage;
  economy::ICurrencyStorage& _currencyStorage;
  IBattlePassCompleteRewardController& _completeRewardController;
  IBattlePassConfigProvider& _configProvider;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _stateEnd;
};

// "BattlePass": force, end and edit the season, add points, clear progress, take every
// reward. What restarts the season's flow reloads the scene.
class BattlePassDebugConsoleTab {
 public:
  static constexpr const char* Name = "BattlePass";
  // How the end date is read and written.
  static constexpr const char* TimeFormat = "MM/dd/yyyy HH:mm:ss";
  BattlePassDebugConsoleTab(IBattlePassEventDebugFacade& facade, storage::IDebugConsoleStorage& debugConsoleStorage,
                            app::IContextSwitcherController& contextSwitcherController)
      : _facade(facade),
        _debugConsoleStorage(debugConsoleStorage),
        _contextSwitcherController(contextSwitcherController) {}
  void Declare(contracts::IEventDebugPage& page);

 private:
  void ReloadScene();
  void OnTakeAllRewards() { _facade.TakeAllRewards(); }

  IBattlePassEventDebugFacade& _facade;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  app::IContextSwitcherController& _contextSwitcherController;
};

// The pages as the event's kind lists them.
std::vector<app::EventConsolePage> BattlePassConsolePages();

}  // namespace events
