/*
 * Starts and ends the duck run at home and keeps its window and panels up to date. The launcher
 * checks the saved run against the clock and the conditions; it raises OnDone at once if there is
 * nothing to open, or opens the window and raises OnDone after that window is left. The panels
 * read the time left and the streak from the controller on each update while shown. A separate
 * listener shows the briefing panel when the play-level window opens for a story level.
 */
#include "events/duck/home/duck_home.h"

#include "app/fibers.h"
#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "events/duck/analytics/duck_analytics.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"
#include "events/duck/model/duck_storage.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "ui/panels/panels.h"
#include "ui/simple_windows/play_level_opening.h"

namespace events {

using config::EConditionType;
using ui::EWindowType;

// ---- launcher ----

std::int64_t EventDuckLauncher::DayNumber(engine::DateTime time) {
  // Taking off half a day makes the day turn at noon: day 10 at 11:00 gives 9 and at 13:00 gives
  // 10, so a window shown in the morning can be due again that afternoon.
  const std::int64_t noon = engine::TimeSpan::TicksPerDay / 2;
  return (time.Ticks() - noon) / engine::TimeSpan::TicksPerDay;
}

bool EventDuckLauncher::ConditionsHold() {
  const config::ConditionDataList* holding = nullptr;
  return _conditions.CheckConditions(_config.GetConditions(), holding);
}

bool EventDuckLauncher::CheckAvailability() {
  bool skipFirstStart = false;
  // Saves from before the start counter: a run shows, no count does.
  if (_storage.Data().EventStartTime > 0 && _storage.FirstStartCount() == 0) {
    // With the count no longer 0, later checks do not take this old save for a first start either.
    _storage.SetFirstStartCount(2);
    skipFirstStart = true;
  }
  if (!skipFirstStart && _storage.FirstStartCount() == 0 && ConditionsHold()) {
    // True is returned even if no run could be started. Launch then goes on, and while the count
    // is still 0 WindowDue does not ask for time left.
    if (_controller.TryStartNewEvent(false, true)) _analytics.OnEventStart();
    return true;
  }
  const bool ok = ConditionsHold();
  // A finish time equal to now already counts as over. The run is closed and reported, and false
  // is returned, so a new run has to wait for a later check.
  if (!(_storage.EventFinishTime() > _dateTimeProvider.GetCurrentTime()) && _storage.IsRunning()) {
    _storage.SetIsRunning(false);
    _analytics.OnEventFinish();
    return false;
  }
  if (!ok || _storage.IsRunning()) return false;
  if (!_controller.TryStartNewEvent(false, false)) return false;
  _analytics.OnEventStart();
  return true;
}

// A saved time of 0 means the window was not opened yet, so it is tested before the day numbers
// are compared.
bool EventDuckLauncher::WindowDue() const {
  const bool openedToday =
      _storage.Data().LastTimeEventWindowLaunched != 0 &&
      DayNumber(_dateTimeProvider.GetCurrentTime()) == DayNumber(_storage.LastTimeEventWindowLaunched());
  return !openedToday && (_storage.FirstStartCount() == 0 || _controller.GetRemainingTime() > 0.0f);
}

void EventDuckLauncher::Launch() {
  if (!CheckAvailability()) {
    OnDone.Raise();
    return;
  }
  if (_storage.IsRunning()) {
    // One matching rule in any group is enough to stop the run. OnDone is still raised, as the
    // launch flow waits for it.
    for (const auto& group : _config.GetConditions())
      for (const auto& rule : group)
        if (rule.Condition == EConditionType::HardEventFinish && rule.Value0 == 1) {
          _controller.ForceStop();
          OnDone.Raise();
          return;
        }
  }
  _isLaunched = true;
  if (WindowDue()) {
    // Saved before the window opens, so another launch before the next noon does not open it
    // again.
    _storage.SetLastTimeEventWindowLaunched(_dateTimeProvider.GetCurrentTime());
    _analytics.ReportWindowOpen("meta", true);
    // Returns without OnDone; OnAfterWindowSwitch raises it once the window is left, relying on
    // the flag set above.
    _ui.OpenSingle(EWindowType::DuckEvent);
    return;
  }
  OnDone.Raise();
}

void EventDuckLauncher::OnAfterWindowSwitch(EWindowType, EWindowType oldWindow) {
  if (oldWindow != EWindowType::DuckEvent || !_isLaunched) return;
  // Cleared before the wait, so a second switch in the meantime does not queue another signal. The
  // next frame is used so that listeners run after this window switch has finished.
  _isLaunched = false;
  _fibers.StartOnNextFrame([this] { OnDone.Raise(); });
}

void EventDuckLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- window ----

void EventDuckWindow::Continue() {
  if (_sendToLevelBriefing)
    _playLevel.OpenPlayLevelWindowOrOther();
  else
    Back();
}

// ---- tray panel ----

bool EventDuckTrayPanel::CanShow() const { return _controller.GetRemainingTime() > 0.0f; }

void EventDuckTrayPanel::OnBeforeShow() {
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventDuckTrayPanel::CustomUpdate(float) {
  if (!State()) return;
  const float left = _controller.GetRemainingTime();
  // Hiding does not end the update: the text and variant are still set once more in this pass.
  if (left <= 0.0f) Hide();
  _view.SetText(DuckCountdown(_timeFormatter, left));
  _view.SetVariant(_controller.StreakProgress());
}

void EventDuckTrayPanel::OnViewClick() {
  _onClick.Raise(*this);
  _analytics.ReportWindowOpen("meta", false);
  _ui.OpenSingle(EWindowType::DuckEvent);
}

// ---- briefing panel ----

namespace Meta {

float EventDuckBriefingPanel::GetOrder() const { return _controller.GetRemainingTime(); }

void EventDuckBriefingPanel::SetSortIndex(int index) {
  // Kept as well as applied, because OnBeforeShow applies it to the view again at each showing.
  _siblingIndex = index;
  _view.ApplySiblingIndex(index);
}

void EventDuckBriefingPanel::OnBeforeShow() {
  _view.ApplySiblingIndex(_siblingIndex);
  _viewClick = _view.OnClick.Subscribe([this] {
    _analytics.ReportWindowOpen("briefing", false);
    _ui.OpenEnqueue(EWindowType::DuckEvent);
  });
}

void EventDuckBriefingPanel::CustomUpdate(float) {
  if (!State()) return;
  _view.SetText(DuckCountdown(_timeFormatter, _controller.GetRemainingTime()));
  const std::int32_t step = _controller.StreakProgress();
  // The countdown changes at each update, but the boosters are made again just for a new step:
  // going from 2 to 2 stops here, from 2 to 3 rebuilds them.
  if (_lastProgress == step) return;
  _lastProgress = step;
  _view.SetBoosters(_boosters.Create(step), _atlased);
}

}  // namespace Meta

void EventDuckPanelOpenningBehaviour::Initialize() {
  _afterSetState = _panels.OnAfterSetActualState().Subscribe([this](EWindowType window) {
    if (window != EWindowType::PlayLevel || _controller.GetRemainingTime() <= 0.0f ||
        _playLevelWindow.GetLevelContextScene() != app::ESceneType::CoreStory)
      return;
    // The panel is looked up at each switch and may be absent, in which case nothing is shown.
    if (auto* panel = _panelsStorage.Get(ui::EPanelType::DuckEventBriefing)) panel->Show();
  });
}

}  // namespace events
