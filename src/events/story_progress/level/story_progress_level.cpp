/*
 * Counts a level's win toward the run, animates the panel and hands a reached milestone to the
 * reward window. A recorded win first sets a saved mark; HandleVictory later turns the mark into
 * progress and perhaps a pending milestone, TryRewardPlayer prepares the panel for it, and the
 * HideEventPanel fiber hands it over. The launchers drive those calls at the level's end,
 * alongside an optional duck panel. Storage holds what must survive leaving the level, while
 * _stage, _progressBoundLowerIndex and _stageChanged hold what the panel shows next.
 */
#include "events/story_progress/level/story_progress_level.h"

#include <algorithm>
#include <cmath>

#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/ports/core_audio.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "contracts/audio/common_audio.h"
#include "engine/routines/routine.h"
#include "events/common/ports/duck_panel.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace events {

namespace Core {

// ---- panel ----

double EventStoryProgressPanel::TimeLeft() const {
  if (!_storage.EventRunning()) return 0.0;
  return std::max(0.0, (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds());
}

// Not a pure query: the first call after time runs out records the end as shown, so asking twice
// gives true and then false.
bool EventStoryProgressPanel::CanShow() const {
  if (!_storage.EventRunning()) return false;
  if (TimeLeft() > 0.0) return true;
  // The run's end shows once, with the timer at its end.
  if (_isEndShown) return false;
  _isEndShown = true;
  return true;
}

void EventStoryProgressPanel::SetSortIndex(int index) {
  _sortIndex = index;
  _view.ApplySiblingIndex(index);
}

void EventStoryProgressPanel::OnBeforeShow() {
  _view.ApplySiblingIndex(_sortIndex);
  if (_audio) _audio->PlaySound(board::ECoreAudio::EV_STORY_PRGS_PNL_APPEAR);
  // Subscribed before the _isShow test, so a repeated show still gets its click handler even when
  // painting is skipped.
  _viewClick = _view.OnClick.Subscribe([this] {
    _ui.OpenEnqueue(ui::EWindowType::EventStoryProgress);
    OnClick.Raise();
  });
  if (_isShow) return;
  _isShow = true;
  PaintStoryProgressPanel(_view, _storage, _config, _boxIcons);
  _view.SetTimer(StoryProgressCountdown(_timeFormatter, TimeLeft()));
}

void EventStoryProgressPanel::ShowRewardIcon(const std::string& chestId) {
  LoadStoryProgressPanelIcon(_view, _boxIcons, chestId);
  _view.ShowRewardBox(true);
}

void EventStoryProgressPanel::ResetProgressWithAnimation() { _view.AnimateEmptyProgress(ProgressAnimationTime, {}); }

void EventStoryProgressPanel::SetAnimatedProgressBarFill(float current, float next, std::function<void()> onFinish) {
  // The value next is a share of the segment: 3 of 5 gives 0.6 and the fill sound, 5 of 5 gives
  // 1.0 and the full sound.
  if (_audio)
    _audio->PlaySound(next < 1.0f ? board::ECoreAudio::EV_STORY_PRGS_PNL_BAR_FILL
                                  : board::ECoreAudio::EV_STORY_PRGS_PNL_BAR_FULL);
  _view.SetProgressAnimatedValue(current, next, ProgressBarFillAnimationTime, std::move(onFinish));
}

void EventStoryProgressPanel::SetRewardIconWithAnimation(const std::string& chestId) {
  LoadStoryProgressPanelIcon(_view, _boxIcons, chestId);
  _view.AppearRewardBoxIcon(ProgressAnimationTime);
}

void EventStoryProgressPanel::UpdateTime(double timeLeft) {
  if (!State()) return;
  // The State() test comes first, so a panel that is not up does not use up its one showing of the
  // end. The exact comparison holds because GetTimeLeft returns 0.0 itself or clamps to it.
  if (timeLeft == 0.0) _isEndShown = true;
  _view.SetTimer(StoryProgressCountdown(_timeFormatter, timeLeft));
}

void EventStoryProgressPanel::CustomUpdate(float deltaTime) { _view.Animate(deltaTime); }

void EventStoryProgressPanel::Dispose() {
  _viewClick.Reset();
  OnClick.Clear();
  _view.StopAnimations();
}

// ---- controller ----

EventStoryProgressController::EventStoryProgressController(
    IEventStoryProgressStorage& storage, IEventStoryProgressConfigProvider& config, board::IVictoryController& victory,
    board::ICoinsRewardProvider& coinsReward, economy::IRewardsController& rewards,
    economy::IRewardWindow& rewardWindow, IEventStoryProgressPanel& panel, ui::IPanel& panelView,
    app::IDateTimeProvider& dateTimeProvider, app::IFiberManager& fibers,
    IEventStoryProgressEnoughLevelsChecker& enoughLevels, storage::IStorageTransactions& transactions,
    IEventStoryProgressRewardWindow* storyRewardWindow)
    : _storage(storage),
      _config(config),
      _victory(victory),
      _rewards(rewards),
      _panel(panel),
      _panelView(panelView),
      _dateTimeProvider(dateTimeProvider),
      _fibers(fibers),
      _enoughLevels(enoughLevels),
      _transactions(transactions),
      _storyRewardWindow(storyRewardWindow) {
  // Inside the win's own change: the win and its mark are saved together, so the win is
  // counted once whether the level or the next home start counts it.
  _winRecorded = coinsReward.OnWinRecorded.Subscribe([this] {
    // Outside a run a win leaves no mark. HandleVictory clears the mark when it counts the win;
    // otherwise ShowPreviousRewards does so at home.
    if (_storage.EventRunning()) _storage.SetIsWaitingClaimProgress(true);
  });
  _obtainReward =
      rewardWindow.OnObtainReward.Subscribe([this](const economy::RewardInfoPtr&) { OnDoneRewarding.Raise(); });
  _panelClick = _panel.OnClick.Subscribe([this] { SetShowWindow("manually"); });
}

double EventStoryProgressController::GetTimeLeft() const {
  // _eventRunning is the level's own switch: TryRewardPlayer turns it off once the run has nothing
  // further, so the time reads zero while storage still calls the run active.
  if (!_storage.EventRunning() || !_eventRunning) return 0.0;
  return std::max(0.0, (_storage.EventFinishTime() - _dateTimeProvider.GetCurrentTime()).TotalSeconds());
}

void EventStoryProgressController::ShowPanel() {
  if (!_panel.IsEndShown()) _panelView.Show();
}

void EventStoryProgressController::HidePanel() { _panelView.Hide(); }

bool EventStoryProgressController::CanLaunchNextStage() const {
  // Only a forecast for the panel; the stored stage changes at a home initialization. With maxima
  // 10 and 25 and progress 10, 15 wins are needed, so exactly 15 levels left is refused here
  // though TryStartNextStage would accept it.
  const std::int32_t stage = _storage.Stage();
  return stage < MaxStage && _config.GetStageMaxProgress(stage) == _storage.Progress() &&
         _config.GetSecondStageAvailable() && _config.HasRewards(stage + 1) &&
         _enoughLevels.CheckMoreLevelsThanNeeded(_storage.Progress(), _config.GetStageMaxProgress(stage + 1)) &&
         !(_dateTimeProvider.GetCurrentTime().AddHours(_config.GetSecondStageMinTimeH()) > _storage.EventFinishTime());
}

void EventStoryProgressController::HandleVictory() {
  // Once the end has been shown, the mark stays set and the win is left for the home launch to
  // count.
  if (_panel.IsEndShown()) return;
  const std::int32_t stage = _storage.Stage();
  const std::int32_t index = _storage.ProgressBoundLowerIndex();
  // Read before the win is counted, so bar.upper further down names the milestone this win was
  // heading for.
  const auto bar = StoryProgressBarFor(_config, stage, index, _storage.Progress());
  // Only a win marked in this run is counted, and only once.
  const bool counted = _victory.State() == board::EGameState::WON && _storage.IsWaitingClaimProgress();
  if (counted) {
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetIsWaitingClaimProgress(false);
    _storage.SetProgress(_storage.Progress() + 1);
    _storage.SetProgressInStage(_storage.ProgressInStage() + 1);
    const auto* milestone = _config.GetReward(stage, _storage.Progress());
    if (CanLaunchNextStage() && GetTimeLeft() > 0.0) {
      // Display state for the next stage, while storage keeps the finished one, which the home
      // initialization compares with its maximum.
      _stage = stage + 1;
      _progressBoundLowerIndex = 0;
      _stageChanged = true;
    } else {
      _stage = stage;
      _progressBoundLowerIndex = index + (milestone ? 1 : 0);
    }
    if (milestone) {
      // Keeps the reward owed until HideEventPanel hands it over; if the level is left sooner,
      // ShowPreviousRewards finds it at home.
      _storage.SetHasTempReward(true);
      _storage.SetTempRewardStage(stage);
      _storage.SetTempRewardProgress(_storage.Progress());
    }
    // The bound moves on with the milestone reached, in the same change. The pending fields
    // may hold an older milestone (one left unpaid, or the one granted last) that moved it
    // when reached: a win reaching none leaves it.
    const auto* pending = _config.GetReward(_storage.TempRewardStage(), _storage.TempRewardProgress());
    const auto all = _config.GetAllRewardsInStage(_storage.TempRewardStage());
    if (milestone && pending && all) {
      _storage.SetProgressBoundLowerIndex(std::min(index + 1, static_cast<std::int32_t>(all->size())));
      _storage.SetShowEventWindow(true);
    }
  } else {
    _stage = stage;
    _progressBoundLowerIndex = index;
  }
  // Combines the new progress with the old index, so the bar stays on the segment just played and
  // can fill to its end.
  const auto shown = StoryProgressBarFor(_config, stage, index, _storage.Progress());
  if (counted && shown.Span() > 0) {
    const float span = static_cast<float>(shown.Span());
    // With a span of 5, step 3 fills from 0.4 to 0.6 and step 5 from 0.8 to 1.0. The max keeps the
    // start at 0 for step 0, and the Span test above avoids a division by zero.
    _panel.SetAnimatedProgressBarFill(static_cast<float>(std::max(0, shown.step - 1)) / span,
                                      static_cast<float>(shown.step) / span, [this] { OnProgressBarFill(); });
  } else {
    _panel.SetProgressBarFill(shown.Fill());
    _panel.SetIsShow(false);
  }
  _panel.SetProgressBarText(shown.step, shown.Span());
  _panel.ShowMilestone(stage, index);
  if (const auto* next = _config.GetReward(stage, bar.upper)) _panel.ShowRewardIcon(next->_chestDataId);
  _panel.UpdateTime(GetTimeLeft());
}

void EventStoryProgressController::OnProgressBarFill() {
  _panel.SetIsShow(false);
  if (!_storage.HasTempReward()) return;
  _panel.ShineMilestone();
  _panel.ShowMilestone(_stage, _progressBoundLowerIndex);
}

bool EventStoryProgressController::CheckRewardPlayer() const {
  // The pending fields keep the milestone granted last (the home start pays a missed one
  // and leaves them set): only the pending flag tells it is still unpaid, or a later win
  // would pay it again.
  return _storage.HasTempReward() &&
         _config.GetReward(_storage.TempRewardStage(), _storage.TempRewardProgress()) != nullptr;
}

bool EventStoryProgressController::TryRewardPlayer() {
  // The run is over for this level when the stage is full and no next stage follows. From here
  // GetTimeLeft gives 0, which sends the test below to its else branch.
  if (_config.GetStageMaxProgress(_storage.Stage()) == _storage.Progress() && !_stageChanged) _eventRunning = false;
  if (_storage.EventRunning()) {
    _panel.ShowMilestone(_stage, _progressBoundLowerIndex);
    _panel.UpdateTime(GetTimeLeft());
  }
  // False tells the caller to finish its step now; true means the reward fiber was started and the
  // end comes by OnDoneRewarding.
  if (!CheckRewardPlayer()) return false;
  const auto* milestone = _config.GetReward(_storage.TempRewardStage(), _storage.TempRewardProgress());
  // While there is more to win, the panel empties its bar and takes the icon of the next
  // milestone, found at the upper bound of the segment.
  if ((_storage.Progress() < _config.GetStageMaxProgress(_storage.Stage()) || _stageChanged) && GetTimeLeft() > 0.0) {
    _panel.ResetProgressWithAnimation();
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    _config.GetStageCurrentProgressBounds(_stage, _progressBoundLowerIndex, lower, upper);
    if (const auto* next = _config.GetReward(_stage, upper)) _panel.SetRewardIconWithAnimation(next->_chestDataId);
  } else {
    _panel.ShowRewardIcon(false);
  }
  // The handle is kept so that Dispose can stop the fiber during its wait. The pending fields are
  // cleared only after that wait, so a fiber stopped there leaves the milestone for home to pay.
  _showReward = _fibers.StartFiber(HideEventPanel(MakeStoryProgressReward(*milestone)));
  return true;
}

engine::Routine EventStoryProgressController::HideEventPanel(economy::RewardInfoPtr reward) {
  // Raised before the wait, so the launcher's HidePanels runs first and the reward window follows
  // after EventPanelHideTime.
  OnHidePanel.Raise();
  co_await engine::WaitForSeconds{EventPanelHideTime};
  // The pending milestone hands over to the reward memory in one change: a kill from here
  // on shows the reward again at home, never twice.
  const storage::ChangeScope change = _transactions.Begin();
  // The change opens after the co_await, so no storage change stays open while the fiber is
  // suspended.
  _storage.SetTempRewardStage(-1);
  _storage.SetTempRewardProgress(-1);
  _storage.SetHasTempReward(false);
  _rewards.ShowRewardSingle(std::move(reward));
  if (_storyRewardWindow)
    _storyRewardWindow->MakeRewardBoxFly(_panel.GetRewardIconPosition(), [this] { OnFlyRewardDone(); });
}

void EventStoryProgressController::OnFlyRewardDone() {
  _panel.ShowFlyingRewardBox(false);
  _panel.ShowMilestone(_stage, _progressBoundLowerIndex);
  if ((_storage.Progress() < _config.GetStageMaxProgress(_stage) || _stageChanged) && GetTimeLeft() > 0.0) {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    _config.GetStageCurrentProgressBounds(_stage, _progressBoundLowerIndex, lower, upper);
    // Counts from the segment's lower bound: progress 12 between 10 and 15 reads 2 of 5. A bound
    // above the progress reads 0.
    _panel.SetProgressBarText(std::max(0, _storage.Progress() - lower), upper - lower);
  }
}

void EventStoryProgressController::CustomUpdate(float) {
  if (!_updateTime) return;
  const double left = GetTimeLeft();
  _panel.UpdateTime(left);
  if (left <= 0.0) _updateTime = false;
}

void EventStoryProgressController::Dispose() {
  _winRecorded.Reset();
  _obtainReward.Reset();
  _panelClick.Reset();
  // Without this the waiting fiber could resume on a controller that has been disposed.
  if (_showReward) _fibers.StopFiber(_showReward);
  OnDoneRewarding.Clear();
  OnHidePanel.Clear();
  OnEventShowWindows.Clear();
}

}  // namespace Core

// ---- reward window ----

EventStoryProgressRewardWindow::EventStoryProgressRewardWindow(
    ui::LazyView<economy::RewardWindowView>& view, economy::IRewardWindowViewBuilder& viewBuilder,
    app::IFiberManager& fiberManager, economy::IRewardVisualDataProvider& visualDataProvider,
    economy::ICurrencyObtainHandler& currencyObtainHandler, ui::IScreenTouchBlocker& screenTouchBlocker,
    contracts::ICommonAudioController& audioController, economy::IPetBuyController* pets,
    economy::IDecorBuyController* decors, storage::IStorageTransactions& transactions, ui::IUiController& uiController,
    board::ICoreAudioController* coreAudio)
    : RewardWindow(view, viewBuilder, fiberManager, visualDataProvider, currencyObtainHandler, screenTouchBlocker,
                   audioController, pets, decors, transactions, uiController),
      _coreAudio(coreAudio) {
  ShowRewardChest(true);
}

void EventStoryProgressRewardWindow::MakeRewardBoxFly(engine::Vec3, std::function<void()>) {
  if (_coreAudio) _coreAudio->PlaySound(board::ECoreAudio::EV_STORY_PRGS_CHEST_FLY);
}

void EventStoryProgressRewardWindow::Dispose() {
  OnStartRewarding.Clear();
  RewardWindow::Dispose();
}

// ---- end steps ----

DuckEventLauncher::DuckEventLauncher(Core::IEventStoryProgressController& controller,
                                     IEventStoryProgressStorage& storage, IEventDuckPanelController* duckPanel,
                                     board::ILevelRewardWindow* rewardWindow)
    : _controller(controller), _storage(storage), _duckPanel(duckPanel) {
  if (!rewardWindow) return;
  _rewardWindow += rewardWindow->OnBeforeOpened.Subscribe([this] { ShowPanels(); });
  _rewardWindow += rewardWindow->OnRunReward.Subscribe([this] {
    // The callback is empty, so the duck's result is handled here without the story count
    // following it, unlike in Launch.
    if (_duckPanel) _duckPanel->HandleVictory({});
    // With a milestone to pay both panels stay for the reward.
    if (_controller.CheckRewardPlayer()) return;
    if (_duckPanel) _duckPanel->HidePanel();
    if (_storage.EventRunning()) _controller.HidePanel();
  });
}

void DuckEventLauncher::ShowPanels() {
  if (_duckPanel) _duckPanel->TryShowPanel();
  if (_storage.EventRunning()) _controller.ShowPanel();
}

void DuckEventLauncher::Launch() {
  // Raised first, so this step's end does not wait for the duck's step or the progress bar.
  OnDone.Raise();
  ShowPanels();
  if (!_duckPanel) {
    if (_storage.EventRunning()) _controller.HandleVictory();
    return;
  }
  // What the level leaves uncounted (the duck's step never finishing) the home scene counts.
  _duckPanel->HandleVictory([this] {
    if (_storage.EventRunning()) _controller.HandleVictory();
  });
}

void DuckEventLauncher::Dispose() {
  _rewardWindow.Clear();
  OnDone.Clear();
  OnDoneAll.Clear();
}

DuckEventRewardingLauncher::DuckEventRewardingLauncher(Core::IEventStoryProgressController& controller,
                                                       IEventDuckPanelController* duckPanel)
    : _controller(controller), _duckPanel(duckPanel) {
  _doneRewarding = _controller.OnDoneRewarding.Subscribe([this] {
    // OnDoneRewarding also comes for rewards this step did not start; without the flag OnDone
    // would be raised for them too.
    if (!_waiting) return;
    _waiting = false;
    OnDone.Raise();
  });
}

void DuckEventRewardingLauncher::HidePanels() {
  // One hide for each launch: dropping the subscription here stops a later OnHidePanel from
  // reaching this step.
  _hidePanel.Reset();
  if (_duckPanel) _duckPanel->HidePanel();
  _controller.HidePanel();
}

void DuckEventRewardingLauncher::Launch() {
  // Both the subscription and _waiting are in place before TryRewardPlayer, because the fiber it
  // starts raises OnHidePanel before its first wait.
  _hidePanel = _controller.OnHidePanel.Subscribe([this] { HidePanels(); });
  _waiting = true;
  if (_controller.TryRewardPlayer()) return;
  _waiting = false;
  // Nothing to pay: the level reward window's continue has hidden the panels already.
  _hidePanel.Reset();
  OnDone.Raise();
}

// Has no work of its own, so the step is over as soon as it is launched.
void DuckChestEventLauncher::Launch() { OnDone.Raise(); }

void DuckChestEventLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void DuckEventRewardingLauncher::Dispose() {
  _doneRewarding.Reset();
  _hidePanel.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- window ----

void CoreEventStoryProgressWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _updateTime = true;
  auto& view = _lazyView.Get();
  _painter.Paint(view);
  // This is the level controller's time, which is zero once TryRewardPlayer has closed the run for
  // this level, even with hours left in storage.
  view.SetTimer(StoryProgressCountdown(_timeFormatter, _controller.GetTimeLeft()));
}

void CoreEventStoryProgressWindow::Listen(EventStoryProgressWindowView& view, engine::SubscriptionBag& bag) {
  // Closing and continuing both just go back, unlike the home window, whose continue button can
  // lead to a level.
  BackOn(bag, view.OnClose, view.OnContinue);
  bag += view.OnGiftClick.Subscribe([this](std::int32_t gift) { _painter.GiftClick(_lazyView.Get(), gift, _audio); });
}

void CoreEventStoryProgressWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _updateTime = false;
  _painter.Clear();
}

void CoreEventStoryProgressWindow::CustomUpdate(float) {
  auto* view = _lazyView.TryGet();
  if (!_updateTime || !view) return;
  const double left = _controller.GetTimeLeft();
  view->SetTimer(StoryProgressCountdown(_timeFormatter, left));
  if (left <= 0.0) _updateTime = false;
}

}  // namespace events
