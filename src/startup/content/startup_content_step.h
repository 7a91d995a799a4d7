#pragma once
// The start-up step that downloads the content due at the player's progress before Play
// is allowed, showing the download on the start screen's loading bar. A failed download
// holds the start only while fewer labels are loaded than the already passed quest-day
// progress lists: the load-error window then opens, and when it closes the step shows a
// connection check and starts again 2 seconds later. Any other failure is let through;
// the home scene checks again.

#include "app/fibers.h"
#include "app/preloader_launcher.h"
#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/di/container.h"
#include "ui/windows/ui_controller.h"

namespace app {
class GlobalSettingsData;
}
namespace contracts {
class ILocalization;
}

namespace startup {

class ILoadingBarController;
class IRemoteFetchablesConfigDataProvider;

class FetchablesPreloaderController : public app::IOrderedLauncher,
                                      public app::IPreloaderLauncher,
                                      public ui::IAfterWindowSwitchListener,
                                      public engine::IDisposable {
 public:
  static constexpr float NextConnectDelay = 2.0f;
  static constexpr const char* CheckConnectionKey = "UI/BUNDLE_CONNECTION_CHECK";
  static constexpr const char* LoadingKey = "UI/BUNDLE_LOADING";
  static constexpr const char* MegabyteKey = "UI/BUNDLE_MEGABYTE";

  // Without a loading bar in the scene the step shows nothing, and the fast load it
  // would imitate finishes at once.
  FetchablesPreloaderController(contracts::ICommonFetchablesController& commonFetchablesController,
                                ILoadingBarController* loadingBarController,
                                app::IFiberProjectManager& fiberProjectManager, ui::IUiController& uiController,
                                contracts::ILocalization& localization,
                                IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider,
                                const app::GlobalSettingsData& globalSettingsData);

  app::EPreloaderLauncherType LauncherType() const override { return app::EPreloaderLauncherType::FetchablesPreloader; }
  // Starts or restarts the step: a relaunch never doubles its subscriptions.
  void Launch() override;
  // A restarted sequence launches the step afresh; a retry still waiting is dropped.
  void Reset() override { CancelRetry(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // The retry timer runs on the project runner, which outlives this scene: it goes too.
  void Dispose() override;

 private:
  void Unsubscribe();
  void CancelRetry();
  void OnLoadingStarted();
  void OnStateChanged();
  void OnLoadingFinished();
  void ShowProgress(const contracts::IDownloadStateModel& model);
  void HandleFailure(const contracts::IDownloadStateModel& model);

  contracts::ICommonFetchablesController& _commonFetchablesController;
  ILoadingBarController* _loadingBarController;
  app::IFiberProjectManager& _fiberProjectManager;
  ui::IUiController& _uiController;
  contracts::ILocalization& _localization;
  IRemoteFetchablesConfigDataProvider& _remoteFetchablesConfigDataProvider;
  const app::GlobalSettingsData& _globalSettingsData;

  bool _isStarted = false;
  bool _isImitateLoading = false;
  bool _isWaitingConnectionWindow = false;
  engine::SubscriptionBag _controllerEvents;
  app::RoutineHandle _retry;
  // The imitation's callback that arrives after the scene is gone does nothing.
  engine::LifetimeToken _alive;
};

}  // namespace startup
