/*
 * Carries a paid journal task from the star check to the player's return. The executor checks the
 * stars, remembers the quest and task, and hands the cutscene to the controller. The controller
 * follows that one cutscene through the cutscene service's events and raises its own start, finish
 * and storage-switch events. Payment hangs on the finish event, so it runs while the controller
 * still holds its change scope open. The pending quest and task must therefore be set before the
 * launch, and a following start cutscene waits for the next frame.
 */
#include "meta/quests/quest_task_execution.h"

#include <optional>
#include <string>
#include <utility>

#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace meta {

using contracts::CutsceneDataPtr;

QuestCutscenesController::QuestCutscenesController(
    contracts::ICutscenesController& cutscenesController, ui::IUiController& uiController,
    IDayStateStorage& dayStateStorage, IQuestDatabase& questDatabase, IDaySettingsProvider& daySettingsDatabase,
    IQuestNotification& questNotification, storage::IPlayerProgressStorage& playerProgressStorage,
    IHardTutorialConfigProvider* tutorialConfig, app::IFiberManager& fiberManager,
    storage::IStorageTransactions* transactions, std::vector<ui::IWindow*> windows)
    : _cutscenesController(cutscenesController),
      _uiController(uiController),
      _dayStateStorage(dayStateStorage),
      _questDatabase(questDatabase),
      _daySettingsDatabase(daySettingsDatabase),
      _questNotification(questNotification),
      _playerProgressStorage(playerProgressStorage),
      _tutorialConfig(tutorialConfig),
      _fiberManager(fiberManager),
      _transactions(transactions) {
  for (const ui::IWindow* window : windows)
    if (window && window->Type() == ui::EWindowType::Journal) _hasJournal = true;
  // All three handlers compare the reported cutscene with _runningCutscene, so events of other
  // cutscenes pass without effect.
  _subscriptions += _cutscenesController.OnStart.Subscribe([this](const CutsceneDataPtr& data) { OnStart(data); });
  _subscriptions +=
      _cutscenesController.OnBeforeFinish.Subscribe([this](const CutsceneDataPtr& data) { OnBeforeFinish(data); });
  _subscriptions += _cutscenesController.OnSkip.Subscribe([this](const CutsceneDataPtr& data, int) {
    if (data && data == _runningCutscene) _questNotification.Skip();
  });
}

void QuestCutscenesController::LaunchCutscene(CutsceneDataPtr cutsceneData) {
  OnCutSceneStart.Raise();
  OnStorageSwitch.Raise(true);
  // Set before StartCutscene, because OnStart and OnBeforeFinish ignore a cutscene that does not
  // match it.
  _runningCutscene = cutsceneData;
  if (!cutsceneData) {
    // Nothing would ever end it, leaving the task unpaid and the store switched.
    engine::Log::Warning("QuestCutscenesController: a quest task without a cutscene ends at once");
    // Finish starts the fiber that returns the player only when this flag is set.
    _isRunning = true;
    Finish(nullptr);
    return;
  }
  _cutscenesController.StartCutscene(cutsceneData, false);
  _isRunning = true;
}

void QuestCutscenesController::OnStart(const CutsceneDataPtr& data) {
  if (!data || data != _runningCutscene || _isRunning) return;
  _isRunning = true;
  if (_uiController.Current() != ui::EWindowType::Cutscene) _uiController.OpenEnqueue(ui::EWindowType::Cutscene);
}

void QuestCutscenesController::OnBeforeFinish(const CutsceneDataPtr& data) {
  if (!data || data != _runningCutscene) return;
  Finish(data);
}

void QuestCutscenesController::Finish(const CutsceneDataPtr& data) {
  // While this pointer is set, CheckStoryQuestCutscene does not go home and
  // GetNextCutsceneToLaunch passes the cutscene over, so its end has to clear it.
  if (data && data == _nextStartCutscene) _nextStartCutscene = nullptr;
  _runningCutscene = nullptr;
  {
    // The stars, the quest's progress and the cutscene's buildings are one change: a
    // kill at any moment leaves all of them or none.
    std::optional<storage::ChangeScope> change;
    // Without a transaction layer the optional stays empty and the same steps run ungrouped.
    if (_transactions) change.emplace(_transactions->Begin());
    // Raised with the change open: the executor spends the stars and finishes the quest inside
    // this call, before the storage switches back.
    OnCutSceneFinish.Raise();
    OnStorageSwitch.Raise(false);
    if (data && !_currentStartCutsceneName.empty() && _currentStartCutsceneName == data->Name())
      _dayStateStorage.SetLastShownStartCutscene(_currentStartCutsceneName);
  }
  // The change scope has closed by here, so the wait for windows and quests is not part of the
  // saved change.
  if (!_isRunning) return;
  _isRunning = false;
  (void)_fiberManager.StartFiber(WaitSwitchingWindow());
}

// Returns the first start cutscene, in the order of open quests and their tasks, that is neither
// _nextStartCutscene nor the last one shown. With A and B in that order and A last shown, the
// answer is B. This is no pure query: a hit also overwrites _currentStartCutsceneName, which
// Finish compares with the ending cutscene.
CutsceneDataPtr QuestCutscenesController::GetNextCutsceneToLaunch() {
  const std::string& lastShown = _dayStateStorage.LastShownStartCutscene();
  for (const QuestInfo& open : _dayStateStorage.OpenQuests()) {
    const IQuest* quest = _questDatabase.Get(open.Id);
    if (!quest) continue;
    for (const Task& task : quest->Task()) {
      const CutsceneDataPtr& start = task.StartSceneData();
      if (!start || start == _nextStartCutscene) continue;
      if (!lastShown.empty() && start->Name() == lastShown) continue;
      _currentStartCutsceneName = start->Name();
      return start;
    }
  }
  return nullptr;
}

void QuestCutscenesController::LaunchNextCutscene(const CutsceneDataPtr& currentCutscene) {
  CutsceneDataPtr next = GetNextCutsceneToLaunch();
  if (!next || next == currentCutscene) return;
  _nextStartCutscene = next;
  // OnStart matches against this. Unlike LaunchCutscene, this path leaves _isRunning for OnStart
  // to set, which also queues the cutscene window.
  _runningCutscene = next;
  _currentStartCutsceneName = next->Name();
  // Marked shown before it plays: a kill during it does not bring it back.
  _dayStateStorage.SetLastShownStartCutscene(_currentStartCutsceneName);
  OnCutSceneStart.Raise();
  OnStorageSwitch.Raise(true);
  _cutscenesController.StartCutscene(next, false);
}

void QuestCutscenesController::ResetCutscene() {
  _nextStartCutscene = nullptr;
  _dayStateStorage.SetLastShownStartCutscene("");
}

bool QuestCutscenesController::WaitBuildQuests() const {
  // After the very last quest no day follows: nothing opens any more, and the player
  // goes on as if one had.
  const bool storyEnded = _dayStateStorage.DayNumber() >= static_cast<std::int32_t>(_daySettingsDatabase.Days().size());
  return _dayStateStorage.OpenQuests().empty() && !storyEnded;
}

// Runs across frames after a cutscene: it waits out the window switch, then waits until quests are
// open or the story has ended, and only then picks the player's next screen. The controller may be
// disposed during either wait, so the lifetime handle lives in the coroutine's own frame.
engine::Routine QuestCutscenesController::WaitSwitchingWindow() {
  ui::IUiController* ui = &_uiController;
  const QuestCutscenesController* self = this;
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  const engine::LifetimeToken::Handle* watched = &alive;
  // The token is tested first, so a dead controller ends the wait without a call through self.
  co_await engine::WaitWhile([self, watched] { return watched->Alive() && self->WaitBuildQuests(); });
  // A start cutscene launched meanwhile has taken over the screen; its own Finish starts another
  // of these fibers.
  if (!alive || _runningCutscene) co_return;
  CheckStoryQuestCutscene();
}

void QuestCutscenesController::CheckStoryQuestCutscene() {
  const int autoJournal = _tutorialConfig ? _tutorialConfig->GetAutoJournalMaxLevel() : 0;
  // The limit is inclusive: with a maximum of 5, level 5 gets the journal and level 6 goes on to
  // the home branch.
  if (_hasJournal && _playerProgressStorage.Level() <= autoJournal) {
    _uiController.OpenSingle(ui::EWindowType::Journal);
    return;
  }
  if (!_nextStartCutscene) _uiController.BackFull();
}

void QuestCutscenesController::Dispose() {
  // Ended before the rest is torn down, so a fiber still waiting sees a dead token and leaves.
  _lifetime.End();
  _subscriptions.Clear();
  OnCutSceneStart.Clear();
  OnCutSceneFinish.Clear();
  OnStorageSwitch.Clear();
}

QuestItemTaskExecutor::QuestItemTaskExecutor(IQuestCutscenesController& questCutscenesController,
                                             IQuestController& questController,
                                             IQuestListController* questListController,
                                             economy::ICurrencyStorage& currencyStorage,
                                             ui::IUiController& uiController, app::IFiberManager& fiberManager)
    : _questCutscenesController(questCutscenesController),
      _questController(questController),
      _questListController(questListController),
      _currencyStorage(currencyStorage),
      _uiController(uiController),
      _fiberManager(fiberManager) {
  _cutsceneFinish = _questCutscenesController.OnCutSceneFinish.Subscribe([this] { QuestCutsceneFinished(); });
}

void QuestItemTaskExecutor::Execute(IQuest* quest, const Task* task) {
  if (!quest || !task) return;
  if (!_currencyStorage.HaveCurrency(economy::ECurrencyType::Star, task->Price)) {
    _uiController.OpenEnqueue(ui::EWindowType::NotEnoughStars);
    return;
  }
  // Must precede LaunchCutscene: for a task without a cutscene, the finish event arrives before
  // that call returns, and QuestCutsceneFinished needs both pointers.
  _pendingQuest = quest;
  _pendingTask = task;
  _pendingWithoutCutscene = !task->SceneData();
  if (_pendingWithoutCutscene)
    // Passed rather than left open for good, but the player's stars buy nothing here.
    engine::Log::Error("QuestItemTaskExecutor: quest " + std::to_string(quest->Id()) + " task '" + task->Description +
                       "' has no cutscene that could be loaded; it is passed unpaid");
  _questCutscenesController.LaunchCutscene(task->SceneData());
  if (_questListController) _questListController->SetEnable(false);
}

void QuestItemTaskExecutor::QuestCutsceneFinished() {
  // Start cutscenes raise the same finish event; with nothing pending there is nothing to pay.
  if (!_pendingQuest || !_pendingTask) return;
  IQuest* quest = _pendingQuest;
  const Task* task = _pendingTask;
  // With too few stars left by now nothing is taken, and the task still finishes.
  if (!std::exchange(_pendingWithoutCutscene, false))
    (void)_currencyStorage.SpendCurrency(economy::ECurrencyType::Star, task->Price, nullptr);
  _questController.QuestFinish(quest->Id());
  // Deferred because this runs inside the controller's Finish. Launching here would switch the
  // storage to temporary just before Finish switches it back, and would do so within the open
  // change. The task is held as a bare pointer, so it has to outlive the frame.
  _fiberManager.StartOnNextFrame([this, task, alive = _lifetime.Watch()] {
    if (!alive) return;
    _questCutscenesController.LaunchNextCutscene(task->SceneData());
    _pendingQuest = nullptr;
    _pendingTask = nullptr;
  });
}

void QuestItemTaskExecutor::Dispose() {
  _lifetime.End();
  _cutsceneFinish.Reset();
}

}  // namespace meta
