/*
 * Turns a finished cloud sync into a new content check and, after its download, into the scene's
 * own follow-up. A RemoteToLocal save subscribes to the loading events and starts the check; a
 * LocalToRemote save only hides the sync background. The start event opens the loader window at
 * once on the main window, or else leaves a flag that OnAfterWindowSwitch acts on later. The done
 * event drops both subscriptions and runs the behaviour.
 */
#include "startup/content/after_loading.h"

#include "app/global_settings.h"
#include "app/scene_switching.h"
#include "contracts/cloud_sync/sync_account_background.h"
#include "engine/core/log.h"

namespace startup {

using ui::EWindowType;

void PreloaderAfterLoadingBehaviour::Execute() {
  if (_globalSettingsData.IsDebug()) engine::Log::Info("Loading is done, call background false and backFull");
  if (_syncAccountBackgroundController) _syncAccountBackgroundController->Show(false);
  _uiController.BackFull();
}

void MetaAfterLoadingBehaviour::Execute() { _contextSwitcherController.Activate(app::ESceneType::MetaStory); }

AfterLoadingController::AfterLoadingController(
    contracts::IDataStorageSyncController& dataStorageSyncController,
    contracts::ICommonFetchablesController& commonFetchablesController, IFetchableLoaderWindow& fetchableLoaderWindow,
    ui::IUiController& uiController, IAfterLoadingContextBehaviour& afterLoadingContextBehaviour,
    const app::GlobalSettingsData& globalSettingsData,
    contracts::ISyncAccountBackgroundController* syncAccountBackgroundController)
    : _dataStorageSyncController(dataStorageSyncController),
      _commonFetchablesController(commonFetchablesController),
      _fetchableLoaderWindow(fetchableLoaderWindow),
      _uiController(uiController),
      _afterLoadingContextBehaviour(afterLoadingContextBehaviour),
      _globalSettingsData(globalSettingsData),
      _syncAccountBackgroundController(syncAccountBackgroundController) {
  _dataSaved = _dataStorageSyncController.OnDataSaved.Subscribe(
      [this](contracts::ESaveType saveType) { OnDataSaved(saveType); });
}

void AfterLoadingController::OnDataSaved(contracts::ESaveType saveType) {
  switch (saveType) {
    case contracts::ESaveType::LocalToRemote: HideBackground(); return;
    case contracts::ESaveType::RemoteToLocal:
      // Subscribed afresh, so repeated syncs never double the handlers.
      _loadingHandlers.Clear();
      // Subscribed before CheckRemote because a check that finds no labels raises OnLoadingDone
      // inside the call.
      _loadingHandlers += _commonFetchablesController.OnLoadingDone.Subscribe([this] { OnLoadingDone(); });
      _loadingHandlers += _commonFetchablesController.OnLoadingStart.Subscribe([this] { OnLoadingStart(); });
      // A check is refused while the model says loading, so the running download has to be stopped
      // first.
      _commonFetchablesController.StopLoading();
      _commonFetchablesController.CheckRemote(contracts::ELoadingCallerType::SocialSync);
      return;
  }
}

void AfterLoadingController::OnLoadingStart() {
  if (_currentWindow == EWindowType::MainWindow)
    ShowLoading();
  else
    _isWaitCloseWindow = true;
}

void AfterLoadingController::ShowLoading() {
  _fetchableLoaderWindow.SetCloseAvailable(false);
  if (_globalSettingsData.IsDebug()) engine::Log::Info("Call open window FetchableLoader");
  _uiController.OpenSingle(EWindowType::FetchableLoader);
  OnWindowOpenAuto.Raise(true);
}

void AfterLoadingController::OnAfterWindowSwitch(EWindowType newWindow, EWindowType /*oldWindow*/) {
  // The download may have ended while another window was up, so the deferred loader opens only if
  // it is still running; the flag is used up either way.
  if (newWindow == EWindowType::MainWindow && _isWaitCloseWindow) {
    _isWaitCloseWindow = false;
    if (_commonFetchablesController.StateModel().IsLoading()) ShowLoading();
  }
  // Updated on each switch, since OnLoadingStart decides by it.
  _currentWindow = newWindow;
}

void AfterLoadingController::OnLoadingDone() {
  // Dropped first, so downloads started later by other callers do not run the behaviour again.
  _loadingHandlers.Clear();
  _afterLoadingContextBehaviour.Execute();
}

void AfterLoadingController::HideBackground() {
  if (_syncAccountBackgroundController) _syncAccountBackgroundController->Show(false);
}

void AfterLoadingController::Dispose() {
  _dataSaved.Reset();
  _loadingHandlers.Clear();
  OnWindowOpenAuto.Clear();
}

}  // namespace startup
