/*
 * Takes the event through a level from start to end. The launcher fixes the streak step, fills the
 * spawn window and reports done once that window is left or was not needed. The finish handler
 * then passes one outcome per attempt to IEventDuckController, where the streak is kept. After a
 * win the panel controller waits for both the end step and the panel's animation before the
 * briefing panel reveals the new step. Callbacks drive the sequence, so flags are set before the
 * calls that may lead back here.
 */
#include "events/duck/level/duck_level.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/goals/level_reward.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "board/sequences/level_finish.h"
#include "events/duck/analytics/duck_analytics.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/panels/panels.h"
#include "ui/windows/template_view.h"

namespace events {

using board::ELevelFinishCondition;
using ui::EWindowType;

// ---- outcome ----

EventDuckLevelFinishHandler::EventDuckLevelFinishHandler(IEventDuckController& controller,
                                                         board::ILevelFinishController& levelFinish,
                                                         board::ILevelGoalModel& goals,
                                                         storage::IPlayerProgressStorage& playerProgress,
                                                         board::IVictoryController& victory,
                                                         board::ICoinsRewardProvider* winRecord)
    : _controller(controller), _goals(goals), _playerProgress(playerProgress), _victory(victory) {
  // A win can arrive twice, from the win record and from the finish. Whichever comes first sets
  // _counted and the other is ignored.
  _subscriptions += levelFinish.OnBeforeLevelFinish.Subscribe(
      [this](ELevelFinishCondition condition) { OnBeforeLevelFinish(condition); });
  // Inside the change that records the win: the level won and its streak step are saved
  // together, so a kill counts the win once or replays the level.
  if (winRecord) _subscriptions += winRecord->OnWinRecorded.Subscribe([this] { CountVictory(); });
}

bool EventDuckLevelFinishHandler::LevelAtStake() const {
  // With 3 moves used on level 5 and no win yet, the level is at stake. With no move used, on
  // level 1, or once the outcome is counted, leaving costs nothing.
  return !_counted && _goals.UsedMoves() > 0 && _playerProgress.Level() >= 2 &&
         _victory.State() != board::EGameState::WON;
}

void EventDuckLevelFinishHandler::CountVictory() {
  if (_counted) return;
  // Set before the call, so a finish reported from inside HandleLevelVictory() cannot count the
  // win again.
  _counted = true;
  _controller.HandleLevelVictory();
}

void EventDuckLevelFinishHandler::OnBeforeLevelFinish(ELevelFinishCondition condition) {
  switch (condition) {
    case ELevelFinishCondition::Success: CountVictory(); break;
    case ELevelFinishCondition::MovesFail:
    case ELevelFinishCondition::QuitFail:
      if (_counted) break;
      _counted = true;
      _controller.HandleLevelDefeat();
      break;
    // Other conditions leave _counted false, so a success or fail that follows in the same attempt
    // still counts.
    default: break;
  }
}

void EventDuckLevelFinishHandler::OnApplicationPause(bool isPaused) {
  // A level left in the background may never report its end (the system ends the game
  // there): its loss waits in reserve, counted once when the configuration is next taken.
  // Back in the game, the level goes on and the reserve is dropped.
  _controller.ReserveLevelDefeat(isPaused && LevelAtStake());
}

void CoreEventDuckController::OnApplicationQuit() {
  if (_goals.UsedMoves() <= 0 || !_storage.IsRunning() || _victory.State() == board::EGameState::WON) return;
  // A reserve held from the background stays saved, for the next start to count.
  const storage::ChangeScope change = _transactions.Begin();
  // The named scope object lives past this write; an unnamed one would end before it. Zero goes
  // straight to the storage rather than through HandleLevelDefeat(), so the whole streak goes,
  // whatever PredictStreakProgressOnFail() would leave.
  _storage.SetStreakProgress(0);
}

// ---- fail warning ----

void EventDuckBubbleContent::SetParent(engine::GameObject& parent) {
  // The view belongs to the scene and may be gone before this content, so each use asks the weak
  // reference again and does nothing when it is empty.
  if (auto* view = _view.Get()) view->SetParent(parent);
}

void EventDuckBubbleContent::SetBoosters(const EventDuckBoosterModels& newBoosters,
                                         const EventDuckBoosterModels& oldBoosters,
                                         contracts::IFetchablesAtlasedController& atlased) {
  if (auto* view = _view.Get()) view->SetBoosters(newBoosters, oldBoosters, atlased);
}

void EventDuckBubbleContent::Dispose() {
  // An owner already being destroyed is left alone. Otherwise the sprites are unloaded first,
  // while the view still exists.
  if (auto* view = _view.Get(); view && !view->Owner().IsDestroying()) {
    view->UnloadSprites();
    view->Owner().Destroy();
  }
}

std::unique_ptr<EventDuckBubbleContent> EventDuckBubbleContentViewFactory::Create() {
  return std::make_unique<EventDuckBubbleContent>(
      ui::InstantiateTemplateView<EventDuckBubbleContentView>(_templates, _view, _root));
}

bool EventDuckLevelFailWarning::CanShow() {
  const std::int32_t streak = _controller.StreakProgress();
  // Warns only when a fail would change something: a streak of 3 that would fall to 0 shows, one
  // that would stay at 3 does not, and neither does an empty streak or a run out of time.
  return _controller.GetRemainingTime() > 0.0f && streak != 0 && streak != _controller.PredictStreakProgressOnFail();
}

board::IRedorevBubbleContent* EventDuckLevelFailWarning::TryCreateWarning() {
  const auto oldBoosters = _boosters.Create(_controller.StreakProgress());
  const auto newBoosters = _boosters.Create(_controller.PredictStreakProgressOnFail());
  _warning = _factory.Create();
  // The set left after a loss goes first and the present one second. Both have the same type, so
  // swapping them would compile and show the loss reversed.
  _warning->SetBoosters(newBoosters, oldBoosters, _atlased);
  return _warning.get();
}

// ---- briefing panel ----

namespace Core {

EventDuckBriefingPanel::EventDuckBriefingPanel(EventDuckBriefingPanelView& view, IEventDuckController& controller,
                                               ui::IUiController& ui, app::ITimeFormatter& timeFormatter,
                                               IEventDuckBoostersFactory& boosters,
                                               contracts::IFetchablesAtlasedController& atlased,
                                               IEventDuckAnalyticsHelper& analytics, app::IFiberManager& fibers,
                                               ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _controller(controller),
      _ui(ui),
      _timeFormatter(timeFormatter),
      _boosters(boosters),
      _atlased(atlased),
      _analytics(analytics),
      _fibers(fibers) {}

// Asking has an effect, although the method is const: with the time over, the first call returns
// true and sets _isEndShown, and later calls return false. The flag also makes
// EventDuckBonusSpawnLauncher skip its bonuses, so don't call this just to look.
bool EventDuckBriefingPanel::CanShow() const {
  if (!_controller.IsShowPanelAfterCompleteEvent()) return false;
  if (_controller.GetRemainingTime() > 0.0f) return true;
  // The run's end shows once, with the countdown at its end.
  if (_isEndShown) return false;
  _isEndShown = true;
  return true;
}

float EventDuckBriefingPanel::GetOrder() const { return _controller.GetRemainingTime(); }

void EventDuckBriefingPanel::SetSortIndex(int index) {
  _siblingIndex = index;
  _view.ApplySiblingIndex(index);
}

void EventDuckBriefingPanel::OnBeforeShow() {
  _view.ApplySiblingIndex(_siblingIndex);
  SetPreviousProgress();
  // Clearing first keeps one subscription of each kind if the panel is shown again without hiding;
  // otherwise one click would open the window twice.
  _viewEvents.Clear();
  _viewEvents += _view.OnVariantAnimationDone.Subscribe([this] { StreakAnimated(); });
  _viewEvents += _view.OnClick.Subscribe([this] {
    _ui.OpenEnqueue(EWindowType::DuckEvent);
    _analytics.ReportWindowOpen("core", false);
  });
}

void EventDuckBriefingPanel::CustomUpdate(float) {
  if (!_updateEventTime) return;
  const float left = _controller.GetRemainingTime();
  _view.SetText(DuckCountdown(_timeFormatter, left));
  // The flag drops only after the text is written, so the last text drawn is that of the finished
  // countdown.
  if (left <= 0.0f) _updateEventTime = false;
}

void EventDuckBriefingPanel::SetPreviousProgress() {
  // While a new step waits to be revealed, the old one is drawn: going from 2 to 3 shows 2. A
  // negative previous step is drawn as 0.
  const std::int32_t step = _controller.NextStrikeProgressReached() ? std::max(0, _controller.PreviousStreakProgress())
                                                                    : _controller.StreakProgress();
  _view.SetBoosters(_boosters.Create(step), _atlased);
}

void EventDuckBriefingPanel::SetNextAnimatedProgress(std::function<void()> onFinish) {
  const std::int32_t step = _controller.StreakProgress();
  if (!_controller.NextStrikeProgressReached()) {
    _view.SetBoosters(_boosters.Create(step), _atlased);
    // With nothing to reveal, the callback runs at once, inside this call.
    if (onFinish) onFinish();
    return;
  }
  // Uses up the new step, so a later SetPreviousProgress() draws the current one and the reveal
  // does not repeat.
  _controller.SetNextStrikeProgressReached(false);
  _pending = std::move(onFinish);
  // The step's icons stay hidden up to the new one, which the animation reveals.
  auto models = _boosters.Create(step);
  _view.SetBoosters(models, _atlased);
  // The end comes back through the subscription made in OnBeforeShow(), so the panel must be
  // showing or the callback keeps waiting. _pending is filled beforehand in case the view reports
  // at once.
  _view.SetAnimatedVariant(_fibers, step);
}

void EventDuckBriefingPanel::StreakAnimated() {
  // Emptied before the call, so the callback may start another reveal, and a repeated animation
  // event finds nothing to run.
  auto pending = std::move(_pending);
  _pending = {};
  if (pending) pending();
}

void EventDuckBriefingPanel::Dispose() {
  _viewEvents.Clear();
  _pending = {};
}

}  // namespace Core

// ---- panel controller ----

EventDuckPanelController::EventDuckPanelController(Core::EventDuckBriefingPanel& panel,
                                                   IEventDuckController& controller,
                                                   ui::IPanelContainerController& container)
    : _panel(panel), _controller(controller) {
  _panelFaded = container.OnPanelAnimationDone().Subscribe([this] {
    _faded = true;
    Proceed();
  });
}

void EventDuckPanelController::TryShowPanel() {
  // Gives up only when both fail: a finished run still shows its panel while the controller asks
  // for it.
  if (_controller.GetRemainingTime() <= 0.0f && !_controller.IsShowPanelAfterCompleteEvent()) return;
  _panel.Show();
  _panel.SetPreviousProgress();
}

void EventDuckPanelController::HandleVictory(std::function<void()> onFinish) {
  _victoryPending = true;
  _pending = std::move(onFinish);
  Proceed();
}

void EventDuckPanelController::Proceed() {
  // The win and the end of the panel animation may come in either order; the first only sets its
  // flag and the second goes on. Both flags are then cleared, so the next win needs a new
  // animation.
  if (!_victoryPending || !_faded) return;
  _victoryPending = false;
  _faded = false;
  auto pending = std::move(_pending);
  _pending = {};
  // With the run over there is no step to reveal, but the callback must still run, as the end
  // sequence waits for it.
  if (_controller.GetRemainingTime() > 0.0f)
    _panel.SetNextAnimatedProgress(std::move(pending));
  else if (pending)
    pending();
}

void EventDuckPanelController::Dispose() {
  _panelFaded.Reset();
  _pending = {};
}

// ---- bonus spawn ----

void EventDuckBonusSpawnWindow::SetData(const EventDuckBonuses& bonuses) {
  // The list holds pointers, so the bonuses themselves must live until OnAfterOpen() has read the
  // moves from them.
  _bonuses = bonuses;
  _queue.clear();
  for (const auto* bonus : _bonuses) {
    // One entry per booster: a rocket bonus of 2 queues two rockets, each with its own random
    // direction, and an amount of 0 queues none. Moves match no case here and are counted in
    // OnAfterOpen().
    for (std::int32_t i = 0; i < bonus->GetBonusAmount(); ++i) {
      switch (bonus->GetBonusType()) {
        case EEventDuckBonusType::Bomb: _queue.push_back({board::EBlockType::BOMB, board::EBombType::BIG}); break;
        case EEventDuckBonusType::Rocket:
          _queue.push_back({board::EBlockType::BOMB,
                            _random.value() > 0.5 ? board::EBombType::HORIZONTAL : board::EBombType::VERTICAL});
          break;
        case EEventDuckBonusType::Rainbow:
          _queue.push_back({board::EBlockType::RAINBOW, board::EBombType::NONE});
          break;
        default: break;
      }
    }
  }
}

void EventDuckBonusSpawnWindow::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  _running = true;
  _movesAdded = 0;
  _moves = 0;
  for (const auto* bonus : _bonuses)
    if (bonus->GetBonusType() == EEventDuckBonusType::Moves) {
      _moves = std::max(0, bonus->GetBonusAmount());
      break;
    }
  StartPass();
  // A zero step adds the first move in the opening frame; it cannot close the window, because
  // finishing needs a positive deltaTime.
  CustomUpdate(0.0f);
}

void EventDuckBonusSpawnWindow::StartPass() {
  // Reset before the spawner is called, since its callback may come within that call. A callback
  // that arrives after closing is ignored through _running.
  _placed = false;
  _elapsed = 0.0f;
  _spawner.SpawnBoostsWithSpawnPoints(_queue, [this] {
    if (_running) _placed = true;
  });
}

void EventDuckBonusSpawnWindow::CustomUpdate(float deltaTime) {
  if (!_running) return;
  _elapsed += deltaTime;
  // The moves count up evenly over the spawn's length, the first at once; with no length,
  // one a frame.
  const float duration = _config.SpawnAnimationDuration();
  // For 4 moves over 1 second the step is 0.25, so they come at 0, 0.25, 0.5 and 0.75; a long
  // frame catches up in the loop. At least 1 in the divisor avoids dividing by zero when there are
  // no moves.
  const float step = duration / static_cast<float>(std::max(1, _moves));
  if (step <= 0.0f) {
    if (_movesAdded < _moves) AddMove();
  } else {
    while (_movesAdded < _moves && _elapsed >= step * static_cast<float>(_movesAdded)) AddMove();
  }
  if (!_placed || _movesAdded < _moves || _elapsed < duration || deltaTime <= 0.0f) return;
  // Boosters that found no free chip get another pass once this one has shown: it finds
  // the chips turned so far, so it places them only on chips that have come since, and
  // the spawner drops them when there is none.
  if (!_queue.empty()) {
    // A new pass restarts the time but not _movesAdded, so no move is granted twice.
    StartPass();
    return;
  }
  _running = false;
  Back();
}

void EventDuckBonusSpawnWindow::AddMove() {
  // Adds to the current count rather than writing a total, so a change made elsewhere meanwhile is
  // kept.
  _goals.SetMoves(_goals.Moves() + 1);
  ++_movesAdded;
}

void EventDuckBonusSpawnWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _running = false;
}

void EventDuckBonusSpawnLauncher::Launch() {
  // Must come before the next line, which picks the bonuses by the reserved step.
  _controller.InitCoreReservedStreakProgress();
  const auto& bonuses = _config.GetBonuses(_controller.GetCoreReservedStreakProgress());
  if (_storage.IsShowPanelAfterCompleteEvent() && !bonuses.empty() && !_panel.IsEndShown()) {
    // Set before OpenWindow(), which does nothing without it. From here OnDone waits for
    // OnAfterWindowSwitch(); a level with no bonuses to give raises it below at once.
    _launched = true;
    _window.SetData(bonuses);
    OpenWindow();
    return;
  }
  OnDone.Raise();
}

void EventDuckBonusSpawnLauncher::OpenWindow() {
  if (!_launched) return;
  if (_ui.IsWindowSwitching()) {
    // Tries again each frame until the switch is over; Dispose() clears _launched, which ends the
    // retries.
    _fibers.StartOnNextFrame([this] { OpenWindow(); });
    return;
  }
  _ui.OpenSingle(EWindowType::EventDuckBonusSpawn);
}

void EventDuckBonusSpawnLauncher::OnAfterWindowSwitch(EWindowType, EWindowType oldWindow) {
  if (oldWindow != EWindowType::EventDuckBonusSpawn || !_launched) return;
  // Only leaving the spawn window counts as the end. The flag drops before the event, so a handler
  // may launch again and a later switch does not report twice.
  _launched = false;
  OnDone.Raise();
}

void EventDuckBonusSpawnLauncher::Dispose() {
  _launched = false;
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
