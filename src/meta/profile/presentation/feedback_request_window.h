#pragma once
// The rate-the-game request at the start of the home scene: one step of the launch
// queue that, while the player is online, the configured rules hold and he has not said
// Yes, counts a showing and opens a small window. Yes opens the store page and ends the
// requests for good; No, the close button or a tap beside the window leave it for
// another day. The step is done one frame after the window has been left.
// View children "ButtonClose", "ButtonCancel" (No), "ButtonConfirm" (Yes).

#include <string>
#include <string_view>

#include "app/event_launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ICheckInternetConnection;
class IDateTimeProvider;
class IFiberManager;
}  // namespace app
namespace config {
class IConditionsChecker;
}
namespace contracts {
class IApplicationLinks;
}
namespace engine {
class TemplateLibrary;
}
namespace engine::di {
class Scope;
}
namespace ui {
class IBackgroundTouch;
}

namespace meta {

class IFeedbackAnalyticsTracker;
class IFeedbackConfigProvider;
class IFeedbackStateStorage;

// The rate-the-game step of the home scene's launch queue.
class IFeedbackController {
 public:
  virtual ~IFeedbackController() = default;
};

class FeedbackController : public IFeedbackController,
                           public app::IEventLauncher,
                           public ui::IAfterWindowSwitchListener,
                           public engine::IDisposable {
 public:
  FeedbackController(app::ICheckInternetConnection& internet, config::IConditionsChecker& conditions,
                     IFeedbackConfigProvider& config, IFeedbackStateStorage& state, app::IDateTimeProvider& time,
                     ui::IUiController& ui, app::IFiberManager& fibers);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::Feedback; }
  // Online, the rules holding and no Yes yet: the showing is saved before the window
  // opens, so a cooldown counts from it whatever the answer. Otherwise done at once.
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;
  bool IsLaunchAvailable() const;

 private:
  app::ICheckInternetConnection& _internet;
  config::IConditionsChecker& _conditions;
  IFeedbackConfigProvider& _config;
  IFeedbackStateStorage& _state;
  app::IDateTimeProvider& _time;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  bool _isLaunched = false;
  engine::LifetimeToken _alive;
};

class FeedbackRequestWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnCancel;
  engine::Event<> OnConfirm;
  // Hidden once made.
  void BindView(std::string_view templateName);
};

class IFeedbackRequestWindow {
 public:
  virtual ~IFeedbackRequestWindow() = default;
  // After Yes.
  engine::Event<> OnRateConfirm;
};

class FeedbackRequestWindow : public IFeedbackRequestWindow,
                              public ui::LazyViewWindow<FeedbackRequestWindowView>,
                              public engine::IDisposable {
 public:
  FeedbackRequestWindow(ui::LazyView<FeedbackRequestWindowView>& view, IFeedbackAnalyticsTracker& analytics,
                        contracts::IApplicationLinks& links, IFeedbackStateStorage& state,
                        ui::IBackgroundTouch* background);
  ui::EWindowType Type() const override { return ui::EWindowType::FeedbackRequest; }
  void Dispose() override { OnRateConfirm.Clear(); }

 protected:
  void OnBeforeOpen() override;
  void Listen(FeedbackRequestWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void Confirm();

  IFeedbackAnalyticsTracker& _analytics;
  contracts::IApplicationLinks& _links;
  IFeedbackStateStorage& _state;
  ui::IBackgroundTouch* _background;
};

void RegisterFeedbackComponents(engine::TemplateLibrary& templates);

// Home scene "FeedbackInstaller": the request's view (template
// "meta/ui/feedback_request_window", made on first use), FeedbackRequestWindow (window
// FeedbackRequest, IFeedbackRequestWindow), FeedbackController (launch step Feedback,
// IFeedbackController) and the "Feedback" reporter. Needs the feedback state and configuration of the project scope,
// ICheckInternetConnection, IConditionsChecker, IDateTimeProvider, IUiController,
// IFiberManager, IApplicationLinks and the analytics; takes IBackgroundTouch.
void FeedbackInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace meta
