/*
 * Compares the running version with two configured ones and either lets the launch sequence go on
 * or shows an update window. The provider has to be initialised before Launch, which reads the
 * parsed versions from it and fills the view made on demand. The view's buttons come back as
 * OnUpdate or OnClose: closing raises OnDone, while updating sets a flag that CustomUpdate turns
 * into the store page. The analytics tracker only listens to the controller's events.
 */
#include "startup/preloader/application_version_controller.h"

#include <cstdio>

#include "config/remote_config_fetch.h"
#include "contracts/analytics/analytics.h"
#include "contracts/links/application_links.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "storage/debug_console_storage.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/template_view.h"

namespace startup {

engine::Result<void> ReadConfig(const std::string& text, ApplicationVersionData& out) {
  // Built on the first call and kept for the life of the process; it is never deleted, so no
  // destruction order at exit matters.
  static const auto& codec = *new auto(codec::Record<ApplicationVersionData>(codec::Rules::Config)
                                           .Field("SoftVersion", &ApplicationVersionData::SoftVersion)
                                           .Field("HardVersion", &ApplicationVersionData::HardVersion));
  return codec.ReadTextInto(text, out);
}

void ApplicationVersionConfigProvider::Initialize() {
  // Both are emptied first, so a repeated read that fails leaves no version from the earlier one.
  _hardVersion.reset();
  _softVersion.reset();
  const auto data = _configDatabase.GetConfig<ApplicationVersionData>(config::EConfigType::UpdateVersion);
  if (!data) return;
  _hardVersion = config::VersionNumber::Parse(data->HardVersion);
  if (!_hardVersion) return;
  _softVersion = config::VersionNumber::Parse(data->SoftVersion);
}

// ---- the window ----

void UpdateVersionView::BindView(std::string_view templateName) {
  auto& root = Owner();
  _canvas = root.GetComponent<engine::Canvas>();
  if (!_canvas) _canvas = &engine::BindChildComponent<engine::Canvas>(root, "Canvas", templateName);
  auto connect = [&](std::string_view child, std::function<void()> UpdateVersionView::*handler) {
    auto& button = engine::BindChildComponent<engine::Button>(root, child, templateName);
    // The handler is a pointer to a member, looked up at the click and not now. That lets the
    // buttons be wired before Listen has run, and makes a later Listen take effect without wiring
    // again; an empty handler is skipped.
    _buttons += button.OnClick.Subscribe([this, handler] {
      if (auto& h = this->*handler) h();
    });
  };
  connect("CloseButton", &UpdateVersionView::_onClose);
  connect("OkSoftButton", &UpdateVersionView::_onOkButton);
  connect("LaterButton", &UpdateVersionView::_onLaterButton);
  connect("OkHardButton", &UpdateVersionView::_onOkButton);
  _softGroup = engine::BindChild(root, "SoftGroup", templateName).Weak();
  _hardGroup = engine::BindChild(root, "HardGroup", templateName).Weak();
  // The window starts inactive, so binding the template alone puts nothing on screen.
  engine::BindChild(root, "Window", templateName).SetActive(false);
}

void UpdateVersionView::Listen(std::function<void()> onClose, std::function<void()> onOkButton,
                               std::function<void()> onLaterButton) {
  _onClose = std::move(onClose);
  _onOkButton = std::move(onOkButton);
  _onLaterButton = std::move(onLaterButton);
}

void UpdateVersionView::SetView(bool soft) {
  if (auto* g = _softGroup.Get()) g->SetActive(soft);
  if (auto* g = _hardGroup.Get()) g->SetActive(!soft);
}

// Reads the state back from the scene object instead of a stored flag, so it is false when the
// soft group is gone.
bool UpdateVersionView::IsSoftView() const {
  const auto* g = _softGroup.Get();
  return g && g->ActiveSelf();
}

void UpdateVersionView::SetCanvasScalerMatch(float match) {
  if (_canvas) _canvas->SetMatchWidthOrHeight(match);
}

void UpdateVersionView::OnDestroy() {
  // The click subscriptions go before the handlers they look up.
  _buttons.Clear();
  _onClose = nullptr;
  _onOkButton = nullptr;
  _onLaterButton = nullptr;
}

// ---- the gate ----

ApplicationVersionController::ApplicationVersionController(ui::LazyView<UpdateVersionView>& view,
                                                           IApplicationVersionConfigProvider& configProvider,
                                                           config::IApplicationVersionProvider& versionProvider,
                                                           config::IRemoteConfigFetchStorage& remoteConfigFetchStorage,
                                                           ui::ICanvasMatch& canvasMatch,
                                                           contracts::IApplicationLinks& applicationLinks,
                                                           storage::IDebugConsoleStorage& debugConsoleStorage)
    : _view(view),
      _configProvider(configProvider),
      _versionProvider(versionProvider),
      _remoteConfigFetchStorage(remoteConfigFetchStorage),
      _canvasMatch(canvasMatch),
      _applicationLinks(applicationLinks),
      _debugConsoleStorage(debugConsoleStorage) {}

void ApplicationVersionController::Launch() {
  // Until Reset is called, a second Launch passes straight through, whatever the first one
  // decided.
  if (_isChecked) {
    OnDone.Raise();
    return;
  }
  _isChecked = true;
  const auto& hard = _configProvider.HardVersion();
  const auto& soft = _configProvider.SoftVersion();
  // One missing version is enough to let the player through. This test comes before the one for a
  // missing remote configuration, so that one forces a window only when both versions were parsed.
  if (!hard || !soft) {
    std::puts("ApplicationVersionController: Invalid config.");
    OnDone.Raise();
    return;
  }
  if (_remoteConfigFetchStorage.IsConfigNotFound()) {
    ShowWindow(EVersionUpdateType::Hard);
    return;
  }
  // The running version's text is the build's own; one that is not a version is never
  // older than anything, so the gate does not lock a build out on its own fault.
  const auto running = config::VersionNumber::Parse(_versionProvider.Version());
  // A tester may switch the forced update off; a missing configuration still forces it.
  if (running && *hard > *running && !_debugConsoleStorage.IsHardTutorialDisable()) {
    ShowWindow(EVersionUpdateType::Hard);
    return;
  }
  // Also reached when the tester's switch is on: in the example above, 1.9.0 then gets the soft
  // window instead of the hard one.
  if (running && *soft > *running) {
    ShowWindow(EVersionUpdateType::Soft);
    return;
  }
  OnDone.Raise();
}

void ApplicationVersionController::ShowWindow(EVersionUpdateType type) {
  // Stored before anything is raised, because the button handlers report this type later.
  _currentUpdateType = type;
  OnWindowShowed.Raise(type);
  if (type == EVersionUpdateType::None) return;
  auto& view = _view.Get();
  view.SetCanvasScalerMatch(_canvasMatch.GetCanvasScalerMatch(ui::ECanvasType::UpdateVersion));
  // Close and later share one handler, so both dismiss the window and count as a delayed update.
  view.Listen([this] { OnClose(); }, [this] { OnUpdate(); }, [this] { OnClose(); });
  view.SetView(type == EVersionUpdateType::Soft);
  view.Show(nullptr, ui::EWindowType::None);
  OnVersionUpdateWait.Raise();
}

// Does not raise OnDone or hide the window: a player coming back from the store page still finds
// it, and the sequence keeps waiting.
void ApplicationVersionController::OnUpdate() {
  OnUpdateImmediately.Raise(_currentUpdateType);
  _needTransition = true;
}

void ApplicationVersionController::OnClose() {
  // TryGet is used so that closing does not create a view just to hide it. The window is hidden
  // before OnDone, which may start the next step at once.
  if (auto* view = _view.TryGet()) view->HideQuick();
  OnUpdateWithDelay.Raise(_currentUpdateType);
  OnDone.Raise();
}

void ApplicationVersionController::CustomUpdate(float /*deltaTime*/) {
  if (!_needTransition) return;
  // Cleared before the page is opened, so one request opens it once; several clicks between two
  // updates also give a single opening.
  _needTransition = false;
  _applicationLinks.OpenStorePage();
}

void ApplicationVersionController::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  OnVersionUpdateWait.Clear();
}

// ---- analytics ----

ApplicationVersionAnalyticsTracker::ApplicationVersionAnalyticsTracker(contracts::IAnalyticsMediator& analytics,
                                                                       IApplicationVersionController& controller)
    : _analytics(analytics) {
  _subscriptions += controller.OnWindowShowed.Subscribe([this](EVersionUpdateType t) { Report(SHOW_WINDOW_TAG, t); });
  _subscriptions +=
      controller.OnUpdateImmediately.Subscribe([this](EVersionUpdateType t) { Report(UPDATE_IMMEDIATELY_TAG, t); });
  _subscriptions +=
      controller.OnUpdateWithDelay.Subscribe([this](EVersionUpdateType t) { Report(UPDATE_DELAY_TAG, t); });
}

void ApplicationVersionAnalyticsTracker::Report(const char* action, EVersionUpdateType type) {
  // The report below knows two names and would label None as a soft update.
  if (type == EVersionUpdateType::None) return;
  _analytics.ReportEvent(
      "UIUpdate",
      {{"Action", std::string(action)},
       {"CurrentWindow", std::string(type == EVersionUpdateType::Hard ? HARD_UPDATE_TAG : SOFT_UPDATE_TAG)}});
}

}  // namespace startup
