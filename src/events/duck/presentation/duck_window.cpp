/*
 * Fills the event window from the controller, the config and the boosters factory just before it
 * opens, then refreshes the countdown on every update while it is open. The continue and close
 * buttons are wired in Listen, and derived classes supply Continue and ClosesAtEnd.
 */
#include "events/duck/presentation/duck_window.h"

#include "contracts/localization/localization.h"
#include "events/duck/model/duck_config.h"
#include "events/duck/model/duck_controller.h"

namespace events {

void EventDuckWindowBase::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  view.SetSelectedBundle(_controller.StreakProgress());
  // Starts at 1, so the bundle of step 0 gets no bonuses from here.
  for (std::int32_t step = 1; step <= _config.MaxStreakProgress(); ++step)
    view.SetBoosters(step, _boosters.Create(step), _atlased);
  view.SetButtonText(_localization.Get(_sendToLevelBriefing ? PlayText : ContinueText));
  view.SetTimer(DuckCountdown(_timeFormatter, _controller.GetRemainingTime()));
}

void EventDuckWindowBase::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  _isOpen = true;
}

void EventDuckWindowBase::Listen(EventDuckWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnContinue.Subscribe([this] { Continue(); });
  BackOn(bag, view.OnClose);
}

void EventDuckWindowBase::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _isOpen = false;
}

void EventDuckWindowBase::CustomUpdate(float) {
  auto* view = _lazyView.TryGet();
  // Updates can come while the window is closed or before its view exists, and both cases are
  // skipped.
  if (!_isOpen || !view) return;
  const float left = _controller.GetRemainingTime();
  if (ClosesAtEnd() && left <= 0.0f) Back();
  view->SetTimer(DuckCountdown(_timeFormatter, left));
}

}  // namespace events
