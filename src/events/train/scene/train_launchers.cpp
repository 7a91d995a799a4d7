/*
 * These are the steps the train scene runs on entry. MetaTrainLauncher sorts them and hands them
 * to the runner, and a step reports its end through OnDone, either at once when it has nothing to
 * show or later from a window switch, a cutscene's end or a bar callback. The steps talk to each
 * other through the storage: the table, cutscene and bar steps compare the progress last animated
 * with the current one, and the box step compares the progress last rewarded. The bar step
 * therefore has to come after the other two, because it brings the animated progress up to date.
 */
#include "events/train/scene/train_launchers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/curtains.h"
#include "app/fibers.h"
#include "app/game_time.h"
#include "economy/reward_state/reward_memory.h"
#include "events/train/model/event_train_cutscenes.h"
#include "events/train/model/event_train_storage.h"
#include "events/train/scene/train_tables.h"
#include "storage/change_scope.h"
#include "ui/windows/screen_blockers.h"

namespace events {

// Order comes from the numeric value of LauncherType, not from the order of the list passed in;
// steps of equal type keep their given order.
MetaTrainLauncher::MetaTrainLauncher(app::ILauncherController& launcherController,
                                     std::vector<IMetaTrainLauncher*> launchers, app::IFiberManager& fibers)
    : _launcherController(launcherController), _orderedLaunchers(std::move(launchers)), _fibers(fibers) {
  std::stable_sort(_orderedLaunchers.begin(), _orderedLaunchers.end(),
                   [](const IMetaTrainLauncher* a, const IMetaTrainLauncher* b) {
                     return static_cast<std::int32_t>(a->LauncherType()) < static_cast<std::int32_t>(b->LauncherType());
                   });
}

void MetaTrainLauncher::Initialize() {
  // A frame later, so that every initialisable of the scope has run.
  _fibers.StartOnNextFrame([this, alive = _lifetime.Watch()] {
    // The frame may come after this object is gone; the watch is checked before any member is
    // touched.
    if (!alive) return;
    // The runner takes base pointers, so the sorted list is copied into a member queue of that
    // type.
    _queue.assign(_orderedLaunchers.begin(), _orderedLaunchers.end());
    _launcherController.Launch(_queue, nullptr);
  });
}

TrainWaitCurtainsLauncher::TrainWaitCurtainsLauncher(app::ICurtainsController& curtains,
                                                     ui::IScreenTouchBlocker& touchBlocker)
    : _wait(curtains, touchBlocker) {
  _done = _wait.OnDone.Subscribe([this] { OnDone.Raise(); });
}

// The subscription goes first, so nothing the inner wait does while closing can reach OnDone.
void TrainWaitCurtainsLauncher::Dispose() {
  _done.Reset();
  _wait.Dispose();
  TrainInstantLauncher::Dispose();
}

void TrainHideUILauncher::Launch() {
  if (!_bar.HaveRewardBox(_storage.Progress())) {
    OnDone.Raise();
    return;
  }
  // Set before the window is asked for, so a switch reported during the call still counts.
  _isLaunchOpen = true;
  _ui.OpenSingle(ui::EWindowType::EventTrainProgressBar);
}

void TrainHideUILauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::EventTrainProgressBar || !_isLaunchOpen) return;
  _isLaunchOpen = false;
  OnDone.Raise();
}

void TrainAutoTutorialLauncher::Launch() {
  if (_storage.IsAutoTutorialShowed()) {
    OnDone.Raise();
    return;
  }
  _ui.OpenSingle(ui::EWindowType::EventTrainTutor);
  _storage.SetIsAutoTutorialShowed(true);
  _isAutoTutorial = true;
}

// The flags tie the chain to this step: the info and timer panels open the same tutorial window,
// and closing it then must not bring up the lives window. One switch has one old window, so a
// single call takes at most one branch.
void TrainAutoTutorialLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow == ui::EWindowType::EventTrainTutor && _isAutoTutorial) {
    _isAutoTutorial = false;
    _isAutoHealthWindow = true;
    _ui.OpenSingle(ui::EWindowType::Health);
  }
  if (oldWindow == ui::EWindowType::Health && _isAutoHealthWindow) {
    _isAutoHealthWindow = false;
    OnDone.Raise();
  }
}

// With 2 last animated and 3 reached, table 3 is opened; on a later entry with 3 and 3 nothing
// happens. The animated value is only read here, since the cutscene and bar steps still need the
// difference.
void TrainTableChangeLauncher::Launch() {
  if (_storage.LastAnimatedProgress() < _storage.Progress()) _scene.OpenTableProgress(_storage.Progress());
  OnDone.Raise();
}

TrainProgressCutsceneLauncher::TrainProgressCutsceneLauncher(contracts::ICutscenesController& cutscenes,
                                                             IEventTrainCutsceneProvider& provider,
                                                             IEventTrainStorage& storage)
    : _cutscenes(cutscenes), _provider(provider), _storage(storage) {
  // Other cutscenes may finish in the scene too, so only the one this step started completes it.
  // Before a start the pointer is null and nothing matches.
  _finish = _cutscenes.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& cutscene) {
    if (_launchedCutscene && cutscene == _launchedCutscene) OnDone.Raise();
  });
}

void TrainProgressCutsceneLauncher::Launch() {
  if (_storage.LastAnimatedProgress() < _storage.Progress()) {
    const auto graph = _provider.GetProgressCutscene(_storage.Progress());
    if (graph && graph->Data) {
      // Stored before the start, so that a finish raised during the call is recognised. Progress
      // without a cutscene falls through to OnDone, or the sequence would stop here.
      _launchedCutscene = graph->Data;
      _cutscenes.StartCutscene(_launchedCutscene, true);
      return;
    }
  }
  OnDone.Raise();
}

void TrainProgressCutsceneLauncher::Dispose() {
  _finish.Reset();
  TrainInstantLauncher::Dispose();
}

void TrainProgressBarLauncher::Launch() {
  if (_storage.LastAnimatedProgress() == _storage.Progress()) {
    OnDone.Raise();
    return;
  }
  _fibers.StartAfterTimeout(PanelsAppearTime, [this, alive = _lifetime.Watch()] {
    if (!alive) return;
    _bar.AnimateProgress(static_cast<float>(_storage.Progress()), [this, alive] {
      if (!alive) return;
      // Saved before OnDone, so the steps that follow already read the new value.
      _storage.SetLastAnimatedProgress(_storage.Progress());
      OnDone.Raise();
    });
  });
}

// Ending the lifetime turns a pending delay or fill callback into a no-op.
void TrainProgressBarLauncher::Dispose() {
  _lifetime.End();
  TrainInstantLauncher::Dispose();
}

void TrainOpenRewardBoxLauncher::Launch() {
  const std::int32_t progress = _storage.Progress();
  const auto* rewards = _storage.RewardDatas();
  const RewardStoredData* reward = nullptr;
  if (rewards) {
    const auto it = std::find_if(rewards->begin(), rewards->end(),
                                 [progress](const RewardStoredData& r) { return r.Progress == progress; });
    if (it != rewards->end()) reward = &*it;
  }
  // With 3 last rewarded, a box at 5 is paid when progress is 5; at 4 without a box, or again at
  // 3, the step ends at once.
  if (!reward || reward->Progress <= _storage.LastRewardedProgress()) {
    OnDone.Raise();
    return;
  }
  // Copied, because the wiggle's callback runs later and should not hold a pointer into the
  // storage's list.
  const std::vector<economy::CurrencyItemData> items = reward->Items.value_or(std::vector<economy::CurrencyItemData>{});
  _bar.WiggleBox(progress, [this, progress, items, alive = _lifetime.Watch()] {
    if (alive) Pay(progress, items);
  });
}

// For progress 5 the reward's name is "EventTrain5Progress". The waiting flag is raised first, so
// the window's switch is not missed.
void TrainOpenRewardBoxLauncher::Pay(std::int32_t progress, const std::vector<economy::CurrencyItemData>& items) {
  _isWaitReward = true;
  auto reward = std::make_shared<const economy::RewardInfo>("EventTrain" + std::to_string(progress) + "Progress",
                                                            economy::EVisualDataTypeId::EventTrain, items);
  {
    // The box counts as paid once the reward is kept for its window: both or neither.
    std::optional<storage::ChangeScope> change;
    // Without transactions the two writes run without a shared scope. The block closes the scope
    // before the window is shown.
    if (_transactions) change.emplace(_transactions->Begin());
    _storage.SetLastRewardedProgress(progress);
    if (_rewardMemory) _rewardMemory->AddReward(reward);
  }
  _rewards.ShowRewardSingle(reward);
  (void)_bar.TryRemoveRewardBox(progress);
  OnRewardCollected.Raise(reward);
}

void TrainOpenRewardBoxLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::RewardUniversal || !_isWaitReward) return;
  _isWaitReward = false;
  OnDone.Raise();
}

void TrainOpenRewardBoxLauncher::Dispose() {
  _lifetime.End();
  OnRewardCollected.Clear();
  TrainInstantLauncher::Dispose();
}

TrainOverLauncher::TrainOverLauncher(IEventTrainStorage& storage, ui::IUiController& ui,
                                     IEventTrainTimerController& timer, app::IDateTimeProvider& dateTimeProvider)
    : _storage(storage), _ui(ui), _timer(timer), _dateTimeProvider(dateTimeProvider) {
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan) {
    // The run closes only strictly after its finish time: a difference of exactly zero still
    // returns. The flag keeps later ticks from closing it again.
    if (_isOver || _storage.FinishTime() - _dateTimeProvider.GetCurrentTime() >= engine::TimeSpan::Zero) return;
    _isOver = true;
    SetOver();
  });
}

// With 10 levels, progress 9 leaves the run open and 10 closes it. OnDone follows in both cases,
// so the lives step still gets its turn.
void TrainOverLauncher::Launch() {
  const auto* levels = _storage.Levels();
  if (_storage.Progress() >= static_cast<std::int32_t>(levels ? levels->size() : 0)) {
    SetOver();
    OnEventStateChanged.Raise(ETrainEventState::Finish);
  }
  OnDone.Raise();
}

void TrainOverLauncher::SetOver() {
  _timer.Stop();
  _ui.SetState(ui::EPanelType::Health, false);
  _storage.SetIsStarted(false);
}

void TrainOverLauncher::Dispose() {
  _timeLeft.Reset();
  OnEventStateChanged.Clear();
  TrainInstantLauncher::Dispose();
}

// Unlike the tutorial step, this one does not wait for its window to close.
void TrainHealthIsOverLauncher::Launch() {
  if (_storage.Lives() == 0) _ui.OpenSingle(ui::EWindowType::Health);
  OnDone.Raise();
}

}  // namespace events
