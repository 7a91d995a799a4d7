/*
 * Keeps the event's countdown and input going at home, in a window and in a panel that can open
 * it. Both read the remaining time from the shared run controller, write it to their view on each
 * update while active, and stop after writing zero. A separate behaviour listens for settled panel
 * states and shows the panel when a story level's play window is up during a run.
 */
#include "events/story_progress/home/story_progress_home.h"

#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "events/story_progress/home/story_progress_run.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "meta/audio/meta_audio.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "ui/panels/panels.h"
#include "ui/simple_windows/play_level_opening.h"
#include "ui/windows/ui_controller.h"

namespace events {

void EventStoryProgressWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _updateTime = true;
  auto& view = _lazyView.Get();
  _painter.Paint(view);
  view.SetTimer(StoryProgressCountdown(_timeFormatter, _controller.GetTimeLeft().TotalSeconds()));
}

void EventStoryProgressWindow::Listen(EventStoryProgressWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnContinue.Subscribe([this] { Continue(); });
  bag += view.OnGiftClick.Subscribe([this](std::int32_t gift) { _painter.GiftClick(_lazyView.Get(), gift, _audio); });
}

void EventStoryProgressWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _updateTime = false;
  _painter.Clear();
}

void EventStoryProgressWindow::CustomUpdate(float) {
  auto* view = _lazyView.TryGet();
  if (!_updateTime || !view) return;
  const double left = _controller.GetTimeLeft().TotalSeconds();
  view->SetTimer(StoryProgressCountdown(_timeFormatter, left));
  // Zero has already been written above, so the view keeps the countdown's last value and later
  // frames do nothing.
  if (left <= 0.0) _updateTime = false;
}

// GetTimeLeft is zero both after the finish time and when no run is on, so a window still open
// past the end just closes instead of leading to a level.
void EventStoryProgressWindow::Continue() {
  if (_controller.GetTimeLeft().TotalSeconds() > 0.0)
    _playLevel.OpenPlayLevelWindowOrOther();
  else
    Back();
}

namespace Meta {

// Seconds left serve as the order, so a run with a minute left gives 60 and the value falls as the
// end nears.
float EventStoryProgressPanel::GetOrder() const { return static_cast<float>(_controller.GetTimeLeft().TotalSeconds()); }

void EventStoryProgressPanel::SetSortIndex(int index) {
  _sortIndex = index;
  _view.ApplySiblingIndex(index);
}

void EventStoryProgressPanel::OnBeforeShow() {
  _view.ApplySiblingIndex(_sortIndex);
  // Held only while shown: OnBeforeHide resets it, and each show subscribes anew.
  _viewClick = _view.OnClick.Subscribe([this] {
    _ui.OpenEnqueue(ui::EWindowType::EventStoryProgress);
    _controller.SetShowWindow("manually");
    _onClick.Raise(*this);
  });
  _updateTime = true;
  _audio.PlaySound(meta::EMetaAudio::EVENT_STORY_PROGRESS_PANEL_APPEAR);
  PaintStoryProgressPanel(_view, _storage, _config, _boxIcons, true);
  _view.SetTimer(StoryProgressCountdown(_timeFormatter, _controller.GetTimeLeft().TotalSeconds()));
}

void EventStoryProgressPanel::OnBeforeHide() {
  _viewClick.Reset();
  _updateTime = false;
}

void EventStoryProgressPanel::CustomUpdate(float) {
  if (!State() || !_updateTime) return;
  const double left = _controller.GetTimeLeft().TotalSeconds();
  _view.SetTimer(StoryProgressCountdown(_timeFormatter, left));
  if (left <= 0.0) _updateTime = false;
}

}  // namespace Meta

void EventStoryProgressPanelOpenningBehaviour::Initialize() {
  _afterSetState = _panels.OnAfterSetActualState().Subscribe([this](ui::EWindowType window) {
    if (window != ui::EWindowType::PlayLevel || !_storage.EventRunning() ||
        _playLevelWindow.GetLevelContextScene() != app::ESceneType::CoreStory)
      return;
    // Show is called directly because the panel's CanShow is false at all times.
    for (auto* panel : _panelsStorage.All())
      if (panel->Type() == ui::EPanelType::EventStoryProgress) panel->Show();
  });
}

}  // namespace events
