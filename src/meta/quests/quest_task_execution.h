#pragma once
// Paying a journal task: the task's cutscene plays while building changes go to the
// temporary building store; at its end the stars are spent, the task finishes and the
// building changes are committed, all as one change of the saved state. Then the due
// start cutscene of an open quest may follow, and the player goes back to the journal
// or the home screen.

#include <cstdint>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_notification.h"

namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IPlayerProgressStorage;
class IStorageTransactions;
}  // namespace storage
namespace ui {
class IUiController;
class IWindow;
}  // namespace ui

namespace meta {

class IHardTutorialConfigProvider;

class IQuestCutscenesController : public contracts::ICutsceneAnalyticsEventSender {
 public:
  // Plays a quest cutscene and returns the player when it ends.
  virtual void LaunchCutscene(contracts::CutsceneDataPtr cutsceneData) = 0;
  // The start cutscene that is due, or none.
  virtual contracts::CutsceneDataPtr GetNextCutsceneToLaunch() = 0;
  // Plays the due start cutscene unless it is `currentCutscene`.
  virtual void LaunchNextCutscene(const contracts::CutsceneDataPtr& currentCutscene) = 0;
  // Forgets the due start cutscene and the last shown one.
  virtual void ResetCutscene() = 0;
};

class QuestCutscenesController : public IQuestCutscenesController,
                                 public IBuildingStorageSwitchTrigger,
                                 public engine::IDisposable {
 public:
  // `windows`: the scene's windows, to send the player home when it has no journal.
  // `transactions`: the end of a cutscene is one change (absent in tests without a save
  // layer). `tutorialConfig`: absent means an auto-journal level of 0.
  QuestCutscenesController(contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
                           IDayStateStorage& dayStateStorage, IQuestDatabase& questDatabase,
                           IDaySettingsProvider& daySettingsDatabase, IQuestNotification& questNotification,
                           storage::IPlayerProgressStorage& playerProgressStorage,
                           IHardTutorialConfigProvider* tutorialConfig, app::IFiberManager& fiberManager,
                           storage::IStorageTransactions* transactions, std::vector<ui::IWindow*> windows);

  // A cutscene of none plays as one without steps: it ends at once.
  void LaunchCutscene(contracts::CutsceneDataPtr cutsceneData) override;
  contracts::CutsceneDataPtr GetNextCutsceneToLaunch() override;
  void LaunchNextCutscene(const contracts::CutsceneDataPtr& currentCutscene) override;
  void ResetCutscene() override;
  void Dispose() override;

 private:
  void OnStart(const contracts::CutsceneDataPtr& data);
  void OnBeforeFinish(const contracts::CutsceneDataPtr& data);
  void Finish(const contracts::CutsceneDataPtr& data);
  engine::Routine WaitSwitchingWindow();
  bool WaitBuildQuests() const;
  void CheckStoryQuestCutscene();

  contracts::ICutscenesController& _cutscenesController;
  ui::IUiController& _uiController;
  IDayStateStorage& _dayStateStorage;
  IQuestDatabase& _questDatabase;
  IDaySettingsProvider& _daySettingsDatabase;
  IQuestNotification& _questNotification;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  IHardTutorialConfigProvider* _tutorialConfig;
  app::IFiberManager& _fiberManager;
  storage::IStorageTransactions* _transactions;
  bool _hasJournal = false;

  bool _isRunning = false;
  contracts::CutsceneDataPtr _nextStartCutscene;
  contracts::CutsceneDataPtr _runningCutscene;
  std::string _currentStartCutsceneName;
  engine::SubscriptionBag _subscriptions;
  engine::LifetimeToken _lifetime;
};

class QuestItemTaskExecutor : public IQuestItemTaskExecutor, public engine::IDisposable {
 public:
  // `questListController`: the journal's list, absent while the scene has no journal.
  QuestItemTaskExecutor(IQuestCutscenesController& questCutscenesController, IQuestController& questController,
                        IQuestListController* questListController, economy::ICurrencyStorage& currencyStorage,
                        ui::IUiController& uiController, app::IFiberManager& fiberManager);
  // Too few stars opens NotEnoughStars; otherwise the task's cutscene plays. The journal's
  // tap asks the day's content gate before any star flies, so this does not again.
  void Execute(IQuest* quest, const Task* task) override;
  void Dispose() override;

 private:
  void QuestCutsceneFinished();

  IQuestCutscenesController& _questCutscenesController;
  IQuestController& _questController;
  IQuestListController* _questListController;
  economy::ICurrencyStorage& _currencyStorage;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  IQuest* _pendingQuest = nullptr;
  const Task* _pendingTask = nullptr;
  // The pending task had no cutscene to play (its graph did not load): it costs nothing.
  bool _pendingWithoutCutscene = false;
  engine::Subscription _cutsceneFinish;
  engine::LifetimeToken _lifetime;
};

}  // namespace meta
