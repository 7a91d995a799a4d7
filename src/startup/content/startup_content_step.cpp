/*
 * Runs the content download as one step of the start, driven by the events of the fetchables
 * controller. Launch clears the state, subscribes and asks for a check; the handlers then draw
 * progress, deal with a failure or raise OnDone. When the load-error window closes, a timer calls
 * Launch again, so each attempt begins from the same state.
 */
#include "startup/content/startup_content_step.h"

#include <memory>
#include <string>

#include "app/global_settings.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "startup/content/content_texts.h"
#include "startup/content/remote_fetchables_config.h"
#include "startup/preloader/preloader.h"

namespace startup {

FetchablesPreloaderController::FetchablesPreloaderController(
    contracts::ICommonFetchablesController& commonFetchablesController, ILoadingBarController* loadingBarController,
    app::IFiberProjectManager& fiberProjectManager, ui::IUiController& uiController,
    contracts::ILocalization& localization, IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider,
    const app::GlobalSettingsData& globalSettingsData)
    : _commonFetchablesController(commonFetchablesController),
      _loadingBarController(loadingBarController),
      _fiberProjectManager(fiberProjectManager),
      _uiController(uiController),
      _localization(localization),
      _remoteFetchablesConfigDataProvider(remoteFetchablesConfigDataProvider),
      _globalSettingsData(globalSettingsData) {}

void FetchablesPreloaderController::Launch() {
  Unsubscribe();
  CancelRetry();
  _isStarted = false;
  _isImitateLoading = false;
  _isWaitingConnectionWindow = false;
  if (_loadingBarController) _loadingBarController->ShowProgressBar(true);
  auto& controller = _commonFetchablesController;
  _controllerEvents += controller.OnLoadingStart.Subscribe([this] { OnLoadingStarted(); });
  _controllerEvents += controller.OnChangedState.Subscribe([this] { OnStateChanged(); });
  _controllerEvents += controller.OnLoadingDone.Subscribe([this] { OnLoadingFinished(); });
  // Comes after the subscriptions, so events raised during this call already reach the handlers.
  controller.CheckRemote(contracts::ELoadingCallerType::Preloader);
}

void FetchablesPreloaderController::OnLoadingStarted() {
  if (_globalSettingsData.IsDebug()) engine::Log::Info("Fechables: Loading start");
  // Tells a real download from a check that finishes without one; OnLoadingFinished chooses its
  // path by it.
  _isStarted = true;
}

void FetchablesPreloaderController::OnStateChanged() {
  const auto& model = _commonFetchablesController.StateModel();
  // Tested before _isStarted, so a failure that comes before any loading start is handled too.
  if (!model.Error().empty()) {
    HandleFailure(model);
    return;
  }
  if (_isStarted) ShowProgress(model);
}

void FetchablesPreloaderController::ShowProgress(const contracts::IDownloadStateModel& model) {
  if (!_loadingBarController) return;
  // With a total of 40 and 10 loaded, the bar is set to 0.25 and its message is given the
  // remaining 30.
  const float total = model.DownloadTotalSizeMb();
  const float current = model.DownloadCurrentSizeMb();
  const std::string megabyte = _localization.Get(MegabyteKey);
  _loadingBarController->ShowMessageOnTotalSize(WholeOrBlank(total) + " " + megabyte);
  // Nothing sized yet: the bar stays empty rather than dividing by zero.
  _loadingBarController->ShowNormalizedProgress(total > 0.0f ? current / total : 0.0f, true);
  _loadingBarController->ShowMessageOnBar(_localization.Get(LoadingKey) + " (" + WholeOrBlank(total - current) + " " +
                                          megabyte + ")");
}

void FetchablesPreloaderController::HandleFailure(const contracts::IDownloadStateModel& model) {
  // Labels due exactly at the current progress are not counted. With 5 passed labels, 4 loaded
  // hold the start and 5 let it go on.
  const int required = static_cast<int>(_remoteFetchablesConfigDataProvider.GetLabelsAtPassedProgress().size());
  const int loaded = _commonFetchablesController.GetLoadedLabelsCount();
  // From here, state changes without an error draw no progress until loading starts again.
  _isStarted = false;
  if (loaded < required) {
    if (_globalSettingsData.IsDebug())
      engine::Log::Info("Fechables: Loading error " + model.Error() + " requiredLabelsCount " +
                        std::to_string(required) + " loadedLabelsCount " + std::to_string(loaded));
    // Marks the window as awaited by this step; without the flag OnAfterWindowSwitch ignores its
    // closing.
    _isWaitingConnectionWindow = true;
    _uiController.OpenEnqueue(ui::EWindowType::BundleLoadError);
    return;
  }
  // The start goes on without the missing labels, as after a download.
  if (_isImitateLoading) return;
  // Not reached while an imitation runs, as the imitation's own callback raises OnDone.
  OnDone.Raise();
}

void FetchablesPreloaderController::OnLoadingFinished() {
  if (!_isStarted) {
    // Finished without a start: the bar plays an imitated load, and the flag keeps a failure or a
    // second finish in the meantime from raising OnDone ahead of its callback.
    _isImitateLoading = true;
    if (!_loadingBarController) {
      OnDone.Raise();
      return;
    }
    auto alive = _alive.Watch();
    _loadingBarController->ShowImitationProgress([this, alive] {
      if (alive.Alive()) OnDone.Raise();
    });
    return;
  }
  _isStarted = false;
  if (_isImitateLoading) return;
  OnDone.Raise();
}

void FetchablesPreloaderController::OnAfterWindowSwitch(ui::EWindowType /*newWindow*/, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::BundleLoadError || !_isWaitingConnectionWindow) return;
  _isWaitingConnectionWindow = false;
  if (_loadingBarController) {
    _loadingBarController->ShowMessageOnBar(_localization.Get(CheckConnectionKey));
    _loadingBarController->ShowMessageOnTotalSize({});
  }
  // Keeps at most one retry pending.
  CancelRetry();
  _retry = _fiberProjectManager.StartAfterTimeout(NextConnectDelay, [this] {
    // The handle is emptied first because Launch calls CancelRetry, which could otherwise stop the
    // very fiber that is running this callback.
    _retry = {};
    Launch();
  });
}

void FetchablesPreloaderController::Unsubscribe() { _controllerEvents.Clear(); }

void FetchablesPreloaderController::CancelRetry() {
  if (_retry.IsRunning()) _fiberProjectManager.StopFiber(_retry);
  _retry = {};
}

// Cuts off the controller's events and the retry before dropping the step's own listeners, so
// neither can start the step again.
void FetchablesPreloaderController::Dispose() {
  Unsubscribe();
  CancelRetry();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace startup
