/*
 * Rewrites scene state and progress records so that a chosen quest number becomes the open one. A
 * fiber first undoes the days up to the current one from last to first, then applies the days
 * before the target from first to last, then the target day up to the quest before the target.
 * Only after that does WriteState replace the day and quest records. The quest builder answers
 * through callbacks that may come later, so each one checks the lifetime handle before it touches
 * the controller.
 */
#include "meta/quests/presentation/quest_change_controller.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/presentation/steps/building_steps.h"
#include "meta/cutscenes/presentation/steps/clutter_steps.h"
#include "meta/cutscenes/presentation/steps/menu_steps.h"
#include "meta/cutscenes/presentation/steps/zone_steps.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "storage/change_scope.h"

namespace meta {

using contracts::ECutsceneStepType;

QuestChangeController::QuestChangeController(
    IDayStateStorage& dayStateStorage, IQuestStorage& questStorage, IDaySettingsProvider& daySettingsDatabase,
    IQuestBuilder& questBuilder, IQuestDatabase& questDatabase,
    IRewardProgressBarController& rewardProgressBarController, IProxyBuildingStateStorage& proxyBuildingStateStorage,
    IBuildingGarbageViewStorage& garbageViewStorage, IMaskedZoneController& maskedZoneController,
    app::IFiberManager& fiberManager, ITemporaryBuildingStateStorage& temporaryBuildingStateStorage,
    storage::IStorageTransactions* transactions)
    : _dayStateStorage(dayStateStorage),
      _questStorage(questStorage),
      _daySettingsDatabase(daySettingsDatabase),
      _questBuilder(questBuilder),
      _questDatabase(questDatabase),
      _rewardProgressBarController(rewardProgressBarController),
      _proxyBuildingStateStorage(proxyBuildingStateStorage),
      _garbageViewStorage(garbageViewStorage),
      _maskedZoneController(maskedZoneController),
      _fiberManager(fiberManager),
      _temporaryBuildingStateStorage(temporaryBuildingStateStorage),
      _transactions(transactions) {}

void QuestChangeController::ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) {
  (void)_fiberManager.StartFiber(Move(questNumber, _questBuilder.GetQuestDay(questNumber), std::move(onFinish)));
}

// The number the builder answers with becomes the target, so lower-numbered quests of its day are
// recorded as passed, while the quest with that number is left open.
void QuestChangeController::CompleteAllQuests(std::function<void()> onFinish) {
  _questBuilder.GetLastQuestDay(
      [this, onFinish = std::move(onFinish), alive = _lifetime.Watch()](std::int32_t, std::int32_t questNumber) {
        if (alive) ChangeCurrentQuest(questNumber, onFinish);
      });
}

// With 0 as the target, the target day's walk stops at the first number that is 0 or higher, so
// none of those quests is applied or recorded as passed.
void QuestChangeController::ClearAllQuests(std::function<void()> onFinish) {
  ChangeCurrentQuest(0, std::move(onFinish));
}

void QuestChangeController::DisableMasks() { _maskedZoneController.TurnOffAllMaskedZones(); }

// One day's quests, built through the builder (in this frame or a later one): undone from
// the last (backwards) or applied from the first.
engine::Routine QuestChangeController::WalkDayQuests(std::int32_t day, bool backwards,
                                                     engine::LifetimeToken::Handle alive) {
  // The flag is shared because the builder's callbacks may still hold it after this routine has
  // ended; a flag on the routine's own frame could be gone by then.
  auto done = std::make_shared<bool>(false);
  _questBuilder.Build(day, [this, day, backwards, done, alive] {
    if (!alive) return;
    _questBuilder.GetQuestNumbers(day, [this, backwards, done, alive](const std::vector<std::int32_t>* numbers) {
      if (!alive) return;
      // A null list still ends the walk: the day then counts as done with no effects changed, and
      // the routine does not hang.
      if (numbers) {
        std::vector<std::int32_t> sorted = *numbers;
        std::sort(sorted.begin(), sorted.end());
        if (backwards) std::reverse(sorted.begin(), sorted.end());
        // Numbers 3, 1, 2 are undone as 3, 2, 1 and applied as 1, 2, 3, whatever order the builder
        // lists them in.
        for (const std::int32_t number : sorted) {
          if (backwards)
            RevertQuest(number);
          else
            ApplyQuest(number);
        }
      }
      *done = true;
    });
  });
  const bool* finished = done.get();
  const engine::LifetimeToken::Handle* watched = &alive;
  // Waiting also ends when the controller is disposed. The callbacks then return without setting
  // the flag, so waiting on the flag alone would never finish.
  co_await engine::WaitWhile([finished, watched] { return watched->Alive() && !*finished; });
}

engine::Routine QuestChangeController::Move(std::int32_t questNumber, std::int32_t targetDay,
                                            std::function<void()> onFinish) {
  const engine::LifetimeToken::Handle alive = _lifetime.Watch();
  const auto& days = _daySettingsDatabase.Days();
  // The highest configured day caps the undo loop: with days 1 to 5 and a stored day number of 7,
  // it starts at 5. With no days configured it starts at 0 and does not run.
  const std::int32_t highest = days.empty() ? 0 : *std::max_element(days.begin(), days.end());
  // Each day's chain answers through the builder, in this frame or a later one.
  for (std::int32_t day = std::min(highest, _dayStateStorage.DayNumber()); day >= 1; --day) {
    // Each day is awaited before the next begins, so a late answer cannot mix the effects of two
    // days. The handle is checked again after the wait, because disposal also ends it.
    co_await WalkDayQuests(day, /*backwards=*/true, alive);
    if (!alive) co_return;
  }
  // For target day 3, days 1 and 2 are applied whole; the target day is handled separately because
  // only part of it counts.
  for (std::int32_t day = 1; day < targetDay; ++day) {
    co_await WalkDayQuests(day, /*backwards=*/false, alive);
    if (!alive) co_return;
  }
  // The target day up to the quest before the target; the records follow from its end.
  _questBuilder.Build(targetDay, [this, questNumber, targetDay, onFinish, alive] {
    if (!alive) return;
    _questBuilder.GetQuestNumbers(
        targetDay, [this, questNumber, targetDay, onFinish, alive](const std::vector<std::int32_t>* numbers) {
          if (!alive) return;
          if (numbers) {
            std::vector<std::int32_t> sorted = *numbers;
            std::sort(sorted.begin(), sorted.end());
            for (const std::int32_t number : sorted) {
              // Sorting makes this stop correct: for target 12 in a day holding 10, 11, 12 and 13,
              // quests 10 and 11 are applied and the rest are left alone.
              if (number >= questNumber) break;
              ApplyQuest(number);
            }
          }
          // The records are written only after the scene effects are in place, and also when the
          // builder gave no number list.
          WriteState(questNumber, targetDay, onFinish);
        });
  });
}

// Builds the target day once more to get its nodes, since the records need quest ids and not just
// numbers. If the controller is disposed before the answers arrive, nothing is written and
// onFinish is not called.
void QuestChangeController::WriteState(std::int32_t questNumber, std::int32_t targetDay,
                                       const std::function<void()>& onFinish) {
  _questBuilder.Build(targetDay, [this, questNumber, targetDay, onFinish, alive = _lifetime.Watch()] {
    if (!alive) return;
    _questBuilder.GetDayQuestNodes(
        targetDay, [this, questNumber, targetDay, onFinish, alive](const std::vector<QuestNode>& nodes) {
          if (!alive) return;
          // A kill between these writes would leave the new day without its passed quests, or
          // the quests cleared with none open: the records are written as one change.
          std::optional<storage::ChangeScope> change;
          if (_transactions) change.emplace(_transactions->Begin());
          _dayStateStorage.SetDayNumber(targetDay);
          _dayStateStorage.OpenQuests().clear();
          _questStorage.ClearOpenQuests();
          _questStorage.ClearPassedQuests();
          std::vector<const QuestNode*> sorted;
          // The sorted list holds addresses of the callback's nodes, so it must not be kept beyond
          // this call.
          for (const QuestNode& node : nodes) sorted.push_back(&node);
          std::stable_sort(sorted.begin(), sorted.end(),
                           [](const QuestNode* a, const QuestNode* b) { return a->Number < b->Number; });
          // Only quests of the target day are put back as passed; those of earlier days stay out
          // of the cleared list. An id the database does not know is skipped.
          for (const QuestNode* node : sorted) {
            if (node->Number >= questNumber) break;
            if (_questDatabase.Get(node->Id)) _questStorage.AddPassedQuest(node->Id);
          }
          // Progress is read back from the storage rather than counted in the loop, so skipped ids
          // do not raise it. With target 12 among 10 to 13, and both earlier quests known, it
          // becomes 2.
          _dayStateStorage.SetDayProgress(static_cast<std::int32_t>(_questStorage.GetQuestsPassed().size()));
          const auto open = std::find_if(sorted.begin(), sorted.end(),
                                         [questNumber](const QuestNode* node) { return node->Number == questNumber; });
          // If no node carries the target number, the open list stays empty, as it was cleared
          // above.
          if (open != sorted.end()) _dayStateStorage.OpenQuests().push_back(QuestInfo{(*open)->Id, 0});
          _dayStateStorage.SetDirty();
          // The progress bar is reset and initialized only once the day and quest records hold
          // their new values.
          _rewardProgressBarController.ResetProgresBar();
          _rewardProgressBarController.Initialize();
          if (change) change->Commit();
          // Called after the commit, so the caller continues with the finished records.
          if (onFinish) onFinish();
        });
  });
}

// Walks tasks and steps from last to first, so that when several steps touch the same object, the
// earliest one has the final say. If a zone was switched on and later off, undoing gives on, then
// off, which is the opposite of its first switch. A number without a quest is ignored.
void QuestChangeController::RevertQuest(std::int32_t number) {
  const IQuest* quest = _questDatabase.GetByNumber(number);
  if (!quest) return;
  const TaskList& tasks = quest->Task();
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
    if (!task->SceneData()) continue;
    const auto& steps = task->SceneData()->Steps();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
      if (*step) RevertStep(**step);
  }
}

// Within a task, the start scene's steps come before those of the main scene, and both run
// forwards, so a later step overrides an earlier one on the same object. Null scenes and null
// steps are passed over.
void QuestChangeController::ApplyQuest(std::int32_t number) {
  const IQuest* quest = _questDatabase.GetByNumber(number);
  if (!quest) return;
  for (const Task& task : quest->Task()) {
    if (task.StartSceneData())
      for (const auto& step : task.StartSceneData()->Steps())
        if (step) ApplyStep(*step);
    if (task.SceneData())
      for (const auto& step : task.SceneData()->Steps())
        if (step) ApplyStep(*step);
  }
}

// Writes the end result of a step straight into the state storages and zones instead of playing
// it. The kind selects the case, and the cast must also succeed before any data is used.
void QuestChangeController::ApplyStep(const contracts::ICutsceneStepData& step) {
  switch (step.StepType()) {
    case ECutsceneStepType::DisableObject:
      if (const auto* data = dynamic_cast<const DisableObjectStepData*>(&step)) {
        _temporaryBuildingStateStorage.SetBuildingVisible(data->BuildSlot, false);
        _proxyBuildingStateStorage.Current().SetBuildingVisible(data->BuildSlot, false);
      }
      break;
    case ECutsceneStepType::HideGarbage:
      if (const auto* data = dynamic_cast<const HideGarbageStepData*>(&step))
        _proxyBuildingStateStorage.Current().SetGarbageVisible(data->Index, false);
      break;
    case ECutsceneStepType::PlayGarbageAnim:
      if (const auto* data = dynamic_cast<const PlayGarbageAnimStepData*>(&step)) {
        _proxyBuildingStateStorage.Current().SetGarbageVisible(data->Index, true);
        // The visibility is stored even when no view exists for this index; only the animation
        // depends on the view.
        if (IBuildingGarbageView* view = _garbageViewStorage.GetView(data->Index))
          view->PlayAnimation(data->Animation, true);
      }
      break;
    case ECutsceneStepType::showBuildMenu:
      if (const auto* data = dynamic_cast<const ShowBuildMenuStepData*>(&step)) {
        _proxyBuildingStateStorage.Current().SetBuildingDefault(data->BuildSlot);
        _proxyBuildingStateStorage.Current().SetBuildingVisible(data->BuildSlot, true);
      }
      break;
    case ECutsceneStepType::ShowGarbage:
      if (const auto* data = dynamic_cast<const ShowGarbageStepData*>(&step))
        _proxyBuildingStateStorage.Current().SetGarbageVisible(data->Index, true);
      break;
    case ECutsceneStepType::SwitchZoneState:
      if (const auto* data = dynamic_cast<const SwitchZoneStateStepData*>(&step))
        _maskedZoneController.SwitchState(data->ZoneId, data->Enable);
      break;
    default: break;
  }
}

// Takes the visibility from the original view, not from the step being undone. Hide, show and
// animation steps can therefore share it, and undoing several of them on one index gives the same
// result in any order.
void QuestChangeController::RestoreGarbage(const std::string& index) {
  _proxyBuildingStateStorage.Current().SetGarbageVisible(index, _garbageViewStorage.GetOriginViewVisibility(index));
}

void QuestChangeController::RevertStep(const contracts::ICutsceneStepData& step) {
  switch (step.StepType()) {
    case ECutsceneStepType::HideGarbage:
      if (const auto* data = dynamic_cast<const HideGarbageStepData*>(&step)) RestoreGarbage(data->Index);
      break;
    case ECutsceneStepType::PlayGarbageAnim:
      if (const auto* data = dynamic_cast<const PlayGarbageAnimStepData*>(&step)) RestoreGarbage(data->Index);
      break;
    case ECutsceneStepType::ShowGarbage:
      if (const auto* data = dynamic_cast<const ShowGarbageStepData*>(&step)) RestoreGarbage(data->Index);
      break;
    case ECutsceneStepType::showBuildMenu:
      if (const auto* data = dynamic_cast<const ShowBuildMenuStepData*>(&step))
        _proxyBuildingStateStorage.Current().RemoveBuilding(data->BuildSlot);
      break;
    case ECutsceneStepType::SwitchZoneState:
      // The inverse is computed from the step, not from a remembered state: undoing a step that
      // enabled a zone disables it, even if it was already enabled before. This is why the order
      // in which steps are undone matters here.
      if (const auto* data = dynamic_cast<const SwitchZoneStateStepData*>(&step))
        _maskedZoneController.SwitchState(data->ZoneId, !data->Enable);
      break;
    default: break;
  }
}

}  // namespace meta
