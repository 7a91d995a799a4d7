/*
 * Runs one rating request from the launch step to the player's answer. FeedbackController checks
 * whether to ask, saves the showing and opens the window; FeedbackRequestWindow handles the
 * buttons and goes back; the window switch that follows returns control to the controller, which
 * raises OnDone. The two classes do not call each other: they meet through the window system and
 * the shared feedback state, where a Yes written by the window makes the controller's later checks
 * fail.
 */
#include "meta/profile/presentation/feedback_request_window.h"

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/internet_check.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/analytics/analytics.h"
#include "contracts/links/application_links.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/profile/feedback_request.h"
#include "meta/profile/feedback_state_storage.h"
#include "ui/background/background_touch.h"

namespace meta {

FeedbackController::FeedbackController(app::ICheckInternetConnection& internet, config::IConditionsChecker& conditions,
                                       IFeedbackConfigProvider& config, IFeedbackStateStorage& state,
                                       app::IDateTimeProvider& time, ui::IUiController& ui, app::IFiberManager& fibers)
    : _internet(internet),
      _conditions(conditions),
      _config(config),
      _state(state),
      _time(time),
      _ui(ui),
      _fibers(fibers) {}

bool FeedbackController::IsLaunchAvailable() const {
  return _internet.IsInternetConnection() && _conditions.CheckConditions(_config.GetConditions()) &&
         !_state.FeedbackGiven();
}

// When the request is not available, OnDone is raised inside this call, so whoever waits for it
// must subscribe before launching.
void FeedbackController::Launch() {
  if (!IsLaunchAvailable()) {
    OnDone.Raise();
    return;
  }
  // Set before OpenSingle so that a window switch reported during that call already finds it.
  _isLaunched = true;
  _state.SetLastShowTime(_time.GetCurrentTime());
  _state.SetShownCount(_state.ShownCount() + 1);
  _ui.OpenSingle(ui::EWindowType::FeedbackRequest);
}

// Opening the window also causes a switch, but there FeedbackRequest is the new window, so the
// test on the old one lets it pass. Clearing the flag gives one OnDone for each launch, and a
// request window opened by something else gives none.
void FeedbackController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::FeedbackRequest || !_isLaunched) return;
  _isLaunched = false;
  _fibers.StartOnNextFrame([this, alive = _alive.Watch()] {
    // The controller may be disposed during the frame in between, so the token is tested before
    // anything of `this` is used.
    if (alive.Alive()) OnDone.Raise();
  });
}

void FeedbackController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _alive.End();
}

void FeedbackRequestWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonCancel", templateName, OnCancel);
  Connect("ButtonConfirm", templateName, OnConfirm);
  HideWhenCreated();
}

FeedbackRequestWindow::FeedbackRequestWindow(ui::LazyView<FeedbackRequestWindowView>& view,
                                             IFeedbackAnalyticsTracker& analytics, contracts::IApplicationLinks& links,
                                             IFeedbackStateStorage& state, ui::IBackgroundTouch* background)
    : LazyViewWindow(view), _analytics(analytics), _links(links), _state(state), _background(background) {}

void FeedbackRequestWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _analytics.OnWindowShowed();
}

void FeedbackRequestWindow::Listen(FeedbackRequestWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnConfirm.Subscribe([this] { Confirm(); });
  bag += view.OnCancel.Subscribe([this] {
    Back();
    _analytics.OnButtonNoClicked();
  });
  bag += view.OnClose.Subscribe([this] {
    Back();
    _analytics.OnWindowClosed();
  });
  // The window system itself goes back on such a tap.
  if (_background) bag += _background->OnBackgroundClick.Subscribe([this] { _analytics.OnWindowClosed(); });
}

// Yes is saved as given without waiting for any result from the store page, so a player who opens
// it and leaves no rating is not asked again. Back comes last: subscribers of OnRateConfirm have
// run before the window is told to leave.
void FeedbackRequestWindow::Confirm() {
  _analytics.OnButtonYesClicked();
  _links.OpenStorePage();
  _state.SetFeedbackGiven(true);
  OnRateConfirm.Raise();
  Back();
}

void RegisterFeedbackComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("FeedbackRequestWindowView")) return;
  templates.RegisterComponent("FeedbackRequestWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<FeedbackRequestWindowView>();
                              });
}

void FeedbackInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  RegisterFeedbackComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<FeedbackRequestWindowView>(scope, root, "meta/ui/feedback_request_window");
  scope.Bind<FeedbackAnalyticsTracker>().As<IFeedbackAnalyticsTracker>();
  scope.Bind<FeedbackRequestWindow>().As<IFeedbackRequestWindow, ui::IWindow, ui::IAttachableUiElement>();
  // The one controller is bound under each role it plays: the launcher interfaces let it be
  // started as a step, and the listener interface brings it the window switches without which a
  // launched step would not finish.
  scope.Bind<FeedbackController>()
      .As<IFeedbackController, app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>();
}

}  // namespace meta
