/*
 * Decides whether the intro is due, plays it through a view made on demand, and measures a skip.
 * Play connects the view's events before starting it, so taps and the video's end come back here,
 * and the analytics handler turns the start and the skip into reports.
 */
#include "startup/preloader/intro.h"

#include <cstdint>

#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"

namespace startup {

bool IntroStartPredicate::IntroRequired() const {
  return _playerProgressStorage.Level() == 1 && !_hardTutorialStateStorage.IsSkipStartCS();
}

IIntroView& IntroController::View() {
  if (!_view) _view = &_createView();
  return *_view;
}

void IntroController::Prepare() { View().Prepare(); }

void IntroController::Play() {
  IIntroView& view = View();
  // Drops the subscriptions of an earlier Play, which would otherwise deliver each tap twice and
  // make one tap count as two.
  _viewEvents.Clear();
  _viewEvents += view.OnSkipClicked.Subscribe([this] { SkipClicked(); });
  _viewEvents += view.OnFinished.Subscribe([this] { Finished(); });
  view.Play();
  _startPlayTime = _dateTimeProvider.GetCurrentTime();
  OnStart.Raise();
}

void IntroController::SkipClicked() {
  if (!_skipClicked) {
    _skipClicked = true;
    if (_view) _view->ShowSkipText();
    return;
  }
  // The second tap stops the intro; later ones end here, so OnSkipped is raised only once.
  if (_isStopped) return;
  _isStopped = true;
  if (_view) _view->Stop();
  // The game clock, so a debug move of the clock while the video runs counts.
  const double seconds = (_dateTimeProvider.GetCurrentTime() - _startPlayTime).TotalSeconds();
  // The cast cuts the fraction off: 7.9 seconds are reported as 7.
  OnSkipped.Raise(static_cast<int>(seconds));
}

void IntroController::Dispose() {
  _viewEvents.Clear();
  OnStart.Clear();
  OnFinish.Clear();
  OnSkipped.Clear();
  if (_view) _view->Dispose();
  _view = nullptr;
}

IntroAnalyticsHandler::IntroAnalyticsHandler(IIntroController& introController,
                                             contracts::IAnalyticsMediator& analyticsMediator)
    : _analyticsMediator(analyticsMediator) {
  _subscriptions += introController.OnStart.Subscribe([this] { _analyticsMediator.ReportEvent("VideoStart", {}); });
  _subscriptions += introController.OnSkipped.Subscribe([this](int seconds) {
    _analyticsMediator.ReportEvent("VideoSkip", {{"sec", static_cast<std::int64_t>(seconds)}});
  });
}

}  // namespace startup
