#pragma once
// The events' debug tabs: "BattlePass" (force, end and edit the season, add points,
// clear progress, take every reward) and the installers of every event's page
// (event_pages.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/feature_installer.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/events/event_debug_page.h"
#include "engine/core/date_time.h"
#include "events/battle_pass/model/battle_pass_storage.h"

namespace app {
class IContextSwitcherController;
}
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
}  // namespace events

namespace debug {

const char* BattlePassEventStateName(events::EBattlePassEventState state);
// "MM/dd/yyyy HH:mm:ss", the only form the end-date box reads and writes.
std::string FormatBattlePassDate(engine::DateTime date);
std::optional<engine::DateTime> ParseBattlePassDate(const std::string& text);

class IBattlePassEventDebugFacade {
 public:
  virtual ~IBattlePassEventDebugFacade() = default;
  // A state of the season's state machine has finished.
  engine::Event<> OnStateChanged;
  virtual events::EBattlePassEventState EventState() const = 0;
  virtual engine::DateTime EventFinishDate() const = 0;
  // Refused while a season runs: a refusal the page says, not an error.
  virtual bool TryStartEvent(const std::string& seasonId) = 0;
  // Refused while none runs.
  virtual bool TryFinishEvent() = 0;
  // The points balance moved by amount (negative lowers it), with the steps it opens.
  virtual void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>& onChange) = 0;
  virtual bool TryClearData() = 0;
  // Refused without a running season, or at or before its start.
  virtual bool TryChangeEventEndDate(engine::DateTime endDate,
                                     const std::function<void(engine::DateTime)>& onChange) = 0;
  virtual void TakeAllRewards() = 0;
  virtual std::int32_t GetEventCurrencyAmount() = 0;
  virtual const std::vector<std::string>& GetSeasonIds() const = 0;
  // The saved season's id; empty before any season ran.
  virtual const std::string& SeasonId() const = 0;
};

class BattlePassEventDebugFacade : public IBattlePassEventDebugFacade, public engine::IDisposable {
 public:
  BattlePassEventDebugFacade(events::IBattlePassController& battlePassController,
                             events::IBattlePassStepController& stepController,
                             events::IBattlePassStorage& battlePassStorage, economy::ICurrencyStorage& currencyStorage,
                             events::IBattlePassCompleteRewardController& completeRewardController,
                             events::IBattlePassEventStateController& eventStateController,
                             events::IBattlePassConfigProvider& configProvider,
                             storage::IStorageTransactions& transactions);
  events::EBattlePassEventState EventState() const override;
  engine::DateTime EventFinishDate() const override;
  bool TryStartEvent(const std::string& seasonId) override;
  bool TryFinishEvent() override;
  void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>& onChange) override;
  bool TryClearData() override;
  bool TryChangeEventEndDate(engine::DateTime endDate, const std::function<void(engine::DateTime)>& onChange) override;
  void TakeAllRewards() override;
  std::int32_t GetEventCurrencyAmount() override;
  const std::vector<std::string>& GetSeasonIds() const override;
  const std::string& SeasonId() const override;
  void Dispose() override { _stateEnd.Reset(); }

 private:
  events::IBattlePassController& _battlePassController;
  events::IBattlePassStepController& _stepController;
  events::IBattlePassStorage& _battlePassStorage;
  economy::ICurrencyStorage& _currencyStorage;
  events::IBattlePassCompleteRewardController& _completeRewardController;
  events::IBattlePassConfigProvider& _configProvider;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _stateEnd;
};

// "BattlePass": force, end and edit the season, add points, clear progress, take every
// reward. What restarts the season's flow reloads the scene.
class BattlePassDebugPage {
 public:
  static constexpr const char* Name = "BattlePass";
  BattlePassDebugPage(IBattlePassEventDebugFacade& facade, storage::IDebugConsoleStorage& debugConsoleStorage,
                      app::IContextSwitcherController& contextSwitcherController)
      : _facade(facade),
        _debugConsoleStorage(debugConsoleStorage),
        _contextSwitcherController(contextSwitcherController) {}
  void Declare(EventDebugPage& page);

 private:
  void ReloadScene();

  IBattlePassEventDebugFacade& _facade;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  app::IContextSwitcherController& _contextSwitcherController;
};

// The events' tabs under the debug gate: "MetaBattlePassDebugConsoleInstaller" and the
// pages of event_pages.h (home scene; the train's also in the train scene, the chain's
// scene page in the chain scene).
class DebugEventTabsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
