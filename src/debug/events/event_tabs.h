#pragma once
// The events' debug tabs of the home scene: "BattlePass" (force, end and edit the
// season, add points, clear progress, take every reward) and the room event's
// "EventRoom2D" page over its own debug model.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/feature_installer.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/core/date_time.h"
#include "events/battle_pass/battle_pass_storage.h"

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
class EventCompetitionDebugModel;
class EventRoomDebugModel;
class EventTrainDebugModel;
class EventStoryProgressDebugModel;
class EventDuckDebugModel;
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
  // Refused (logged) while a season runs.
  virtual bool TryStartEvent(const std::string& seasonId) = 0;
  // Refused (logged) while none runs.
  virtual bool TryFinishEvent() = 0;
  // The points balance moved by amount (negative lowers it), with the steps it opens.
  virtual void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>& onChange) = 0;
  virtual bool TryClearData() = 0;
  // Refused (logged) without a running season, or at or before its start.
  virtual bool TryChangeEventEndDate(engine::DateTime endDate,
                                     const std::function<void(engine::DateTime)>& onChange) = 0;
  virtual void TakeAllRewards() = 0;
  virtual std::int32_t GetEventCurrencyAmount() = 0;
  virtual const std::vector<std::string>& GetSeasonIds() const = 0;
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

class BattlePassDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ClearButton() const { return *_clearButton; }
  IDebugConsoleButtonView& ForceStartButton() const { return *_forceStartButton; }
  IDebugConsoleButtonView& ForceEndButton() const { return *_forceEndButton; }
  IDebugConsoleButtonView& TakeAllRewardsButton() const { return *_takeAllRewardsButton; }
  IDebugConsoleTextBoxViewWithButton& AddCurrencyView() const { return *_addCurrencyView; }
  IDebugConsoleReadOnlyTextView& CurrencyView() const { return *_currencyView; }
  IDebugConsoleReadOnlyTextView& StateTextView() const { return *_stateTextView; }
  IDebugConsoleTextBoxView& EndDateView() const { return *_endDateTextView; }
  IDebugConsoleDropDownView& SeasonSelectView() const { return *_selectSeasonView; }
  IDebugConsoleReadOnlyTextView& Message() const { return *_message; }

 private:
  IDebugConsoleButtonView* _clearButton = nullptr;
  IDebugConsoleButtonView* _forceStartButton = nullptr;
  IDebugConsoleButtonView* _forceEndButton = nullptr;
  IDebugConsoleButtonView* _takeAllRewardsButton = nullptr;
  IDebugConsoleTextBoxViewWithButton* _addCurrencyView = nullptr;
  IDebugConsoleReadOnlyTextView* _currencyView = nullptr;
  IDebugConsoleReadOnlyTextView* _stateTextView = nullptr;
  IDebugConsoleTextBoxView* _endDateTextView = nullptr;
  IDebugConsoleDropDownView* _selectSeasonView = nullptr;
  IDebugConsoleReadOnlyTextView* _message = nullptr;
};

class BattlePassDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  BattlePassDebugConsoleTab(BattlePassDebugConsoleTabView& view, IBattlePassEventDebugFacade& facade,
                            storage::IDebugConsoleStorage& debugConsoleStorage,
                            app::IContextSwitcherController& contextSwitcherController);
  std::string Name() const override { return "BattlePass"; }
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override;

 private:
  void ReloadScene();
  void ShowMessage(const std::string& message) { _view.Message().SetContent(message); }

  BattlePassDebugConsoleTabView& _view;
  IBattlePassEventDebugFacade& _facade;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  app::IContextSwitcherController& _contextSwitcherController;
  engine::SubscriptionBag _subscriptions;
};

class DebugConsoleEventRoomTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleDropDownView& RoomsDropDown() const { return *_roomsDropDown; }
  IDebugConsoleButtonView& ForceStart() const { return *_forceStart; }
  IDebugConsoleButtonView& ForceEnd() const { return *_forceEnd; }
  IDebugConsoleButtonView& ResetQuests() const { return *_resetQuests; }
  IDebugConsoleTextBoxViewWithButton& Tokens() const { return *_tokens; }

 private:
  IDebugConsoleDropDownView* _roomsDropDown = nullptr;
  IDebugConsoleButtonView* _forceStart = nullptr;
  IDebugConsoleButtonView* _forceEnd = nullptr;
  IDebugConsoleButtonView* _resetQuests = nullptr;
  IDebugConsoleTextBoxViewWithButton* _tokens = nullptr;
};

class DebugConsoleEventRoomTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  DebugConsoleEventRoomTab(DebugConsoleEventRoomTabView& view, events::EventRoomDebugModel& model);
  std::string Name() const override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override;

 private:
  DebugConsoleEventRoomTabView& _view;
  events::EventRoomDebugModel& _model;
  engine::SubscriptionBag _subscriptions;
};

// The competition's "BoostPoints" page: the run's state, its steps and the opponents'
// update count.
class DebugConsoleCompetitionTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleReadOnlyTextView& State() const { return *_state; }
  IDebugConsoleButtonView& ForceStart() const { return *_forceStart; }
  IDebugConsoleButtonView& TimeUp() const { return *_timeUp; }
  IDebugConsoleButtonView& PlayBriefings() const { return *_playBriefings; }
  IDebugConsoleButtonView& ReachGoal() const { return *_reachGoal; }
  IDebugConsoleTextBoxViewWithButton& PendingPoints() const { return *_pendingPoints; }
  IDebugConsoleTextBoxViewWithButton& FinishInHours() const { return *_finishInHours; }
  IDebugConsoleTextBoxViewWithButton& UpdateCount() const { return *_updateCount; }
  IDebugConsoleButtonView& ResetBots() const { return *_resetBots; }
  IDebugConsoleReadOnlyTextView& Message() const { return *_message; }

 private:
  IDebugConsoleReadOnlyTextView* _state = nullptr;
  IDebugConsoleButtonView* _forceStart = nullptr;
  IDebugConsoleButtonView* _timeUp = nullptr;
  IDebugConsoleButtonView* _playBriefings = nullptr;
  IDebugConsoleButtonView* _reachGoal = nullptr;
  IDebugConsoleTextBoxViewWithButton* _pendingPoints = nullptr;
  IDebugConsoleTextBoxViewWithButton* _finishInHours = nullptr;
  IDebugConsoleTextBoxViewWithButton* _updateCount = nullptr;
  IDebugConsoleButtonView* _resetBots = nullptr;
  IDebugConsoleReadOnlyTextView* _message = nullptr;
};

class DebugConsoleCompetitionTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  DebugConsoleCompetitionTab(DebugConsoleCompetitionTabView& view, events::EventCompetitionDebugModel& model);
  std::string Name() const override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override;

 private:
  void Refresh();

  DebugConsoleCompetitionTabView& _view;
  events::EventCompetitionDebugModel& _model;
  engine::SubscriptionBag _subscriptions;
};

// The train's "EventTrain" page: start and end a run, its lives and progress, and what
// the run is.
class DebugConsoleEventTrainTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ForceStart() const { return *_forceStart; }
  IDebugConsoleButtonView& ForceEnd() const { return *_forceEnd; }
  IDebugConsoleTextBoxViewWithButton& Health() const { return *_health; }
  IDebugConsoleTextBoxViewWithButton& Progress() const { return *_progress; }
  IDebugConsoleReadOnlyTextView& CurrentUnlockLVL() const { return *_currentUnlockLVL; }
  IDebugConsoleReadOnlyTextView& CurrentHealthCD() const { return *_currentHealthCD; }
  IDebugConsoleReadOnlyTextView& CurrentChainID() const { return *_currentChainID; }
  IDebugConsoleReadOnlyTextView& CurrentLevelID() const { return *_currentLevelID; }

 private:
  IDebugConsoleButtonView* _forceStart = nullptr;
  IDebugConsoleButtonView* _forceEnd = nullptr;
  IDebugConsoleTextBoxViewWithButton* _health = nullptr;
  IDebugConsoleTextBoxViewWithButton* _progress = nullptr;
  IDebugConsoleReadOnlyTextView* _currentUnlockLVL = nullptr;
  IDebugConsoleReadOnlyTextView* _currentHealthCD = nullptr;
  IDebugConsoleReadOnlyTextView* _currentChainID = nullptr;
  IDebugConsoleReadOnlyTextView* _currentLevelID = nullptr;
};

class EventTrainDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  EventTrainDebugConsoleTab(DebugConsoleEventTrainTabView& view, events::EventTrainDebugModel& model);
  std::string Name() const override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override { UpdateView(); }

 private:
  void UpdateView();

  DebugConsoleEventTrainTabView& _view;
  events::EventTrainDebugModel& _model;
  engine::SubscriptionBag _subscriptions;
};

// The story-progress event's "EventStoryProgress" page: start and end a run, set its
// progress, its milestones and the level it asks for.
class EventStoryProgressDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  static constexpr std::size_t MilestoneRows = 6;
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ForceStart() const { return *_forceStart; }
  IDebugConsoleButtonView& ForceEnd() const { return *_forceEnd; }
  IDebugConsoleTextBoxViewWithButton& ForceProgress() const { return *_forceProgress; }
  const std::vector<IDebugConsoleReadOnlyTextView*>& CurrentProgressMilestones() const {
    return _currentProgressMilestones;
  }
  IDebugConsoleReadOnlyTextView& CurrentUnlockLevel() const { return *_currentUnlockLevel; }

 private:
  IDebugConsoleButtonView* _forceStart = nullptr;
  IDebugConsoleButtonView* _forceEnd = nullptr;
  IDebugConsoleTextBoxViewWithButton* _forceProgress = nullptr;
  std::vector<IDebugConsoleReadOnlyTextView*> _currentProgressMilestones;
  IDebugConsoleReadOnlyTextView* _currentUnlockLevel = nullptr;
};

class EventStoryProgressDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  EventStoryProgressDebugConsoleTab(EventStoryProgressDebugConsoleTabView& view,
                                    events::EventStoryProgressDebugModel& model);
  std::string Name() const override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override { UpdateInfo(); }

 private:
  void UpdateInfo();

  EventStoryProgressDebugConsoleTabView& _view;
  events::EventStoryProgressDebugModel& _model;
  engine::SubscriptionBag _subscriptions;
};

// The duck event's "EventDuck" page: start and stop a run, its minutes left (rewritten
// every frame unless typed into), its streak, the two streak rules and the flag that lifts
// its level requirement.
class EventDuckDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ForceStart() const { return *_forceStart; }
  IDebugConsoleButtonView& ForceEnd() const { return *_forceEnd; }
  IDebugConsoleTextBoxViewWithButton& IgnoreLevelConditions() const { return *_ignoreLevelConditions; }
  IDebugConsoleTextBoxViewWithButton& UnlockLevel() const { return *_unlockLevel; }
  IDebugConsoleTextBoxViewWithButton& EventTime() const { return *_eventTime; }
  IDebugConsoleTextBoxViewWithButton& LevelStreak() const { return *_levelStreak; }
  IDebugConsoleTextBoxViewWithButton& WinsForProgress() const { return *_winsForProgress; }
  IDebugConsoleTextBoxViewWithButton& StreakRegress() const { return *_streakRegress; }

 private:
  IDebugConsoleButtonView* _forceStart = nullptr;
  IDebugConsoleButtonView* _forceEnd = nullptr;
  IDebugConsoleTextBoxViewWithButton* _ignoreLevelConditions = nullptr;
  IDebugConsoleTextBoxViewWithButton* _unlockLevel = nullptr;
  IDebugConsoleTextBoxViewWithButton* _eventTime = nullptr;
  IDebugConsoleTextBoxViewWithButton* _levelStreak = nullptr;
  IDebugConsoleTextBoxViewWithButton* _winsForProgress = nullptr;
  IDebugConsoleTextBoxViewWithButton* _streakRegress = nullptr;
};

class EventDuckDebugConsoleTab : public AbstractDebugConsoleTab, public app::IUpdatable, public engine::IDisposable {
 public:
  EventDuckDebugConsoleTab(EventDuckDebugConsoleTabView& view, events::EventDuckDebugModel& model);
  std::string Name() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override { UpdateLaunchInfo(); }

 private:
  void UpdateLaunchInfo();

  EventDuckDebugConsoleTabView& _view;
  events::EventDuckDebugModel& _model;
  engine::SubscriptionBag _subscriptions;
};

// "MetaBattlePassDebugConsoleInstaller", "EventRoomMetaDebugConsoleInstaller",
// "EventCompetitionMetaDebugConsoleInstaller", "MetaDebugConsoleEventTrainInstaller" and
// "MetaDebugConsoleEventStoryProgressInstaller"
// (home scene), under the debug gate.
class DebugEventTabsFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace debug
