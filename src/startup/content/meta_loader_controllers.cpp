/*
 * Asks for a check of the remote content at scene start and turns a failed download into a window
 * followed by a new check. Both classes act on the same fetchables controller, so a failure of the
 * check begun by Initialize also reaches OnChangedState.
 */
#include "startup/content/meta_loader_controllers.h"

#include "app/internet_check.h"
#include "startup/content/remote_fetchables_config.h"

namespace startup {

using contracts::ELoadingCallerType;

void MetaFetchableLoaderController::Initialize() {
  if (_checkInternetConnection.IsInternetConnection())
    _commonFetchablesController.CheckRemote(ELoadingCallerType::MetaScene);
}

MetaSyncErrorController::MetaSyncErrorController(
    ui::IUiController& uiController, contracts::ICommonFetchablesController& commonFetchablesController,
    IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider)
    : _uiController(uiController),
      _commonFetchablesController(commonFetchablesController),
      _remoteFetchablesConfigDataProvider(remoteFetchablesConfigDataProvider) {
  _changedState = _commonFetchablesController.OnChangedState.Subscribe([this] { OnChangedState(); });
}

void MetaSyncErrorController::OnChangedState() {
  if (_commonFetchablesController.StateModel().Error().empty()) return;
  const auto required = _remoteFetchablesConfigDataProvider.GetLabelsAtProgress().size();
  // Compares counts, not names: with 3 labels due, 3 loaded ones end it here and 2 go on.
  if (_commonFetchablesController.GetLoadedLabelsCount() >= static_cast<int>(required)) return;
  _isWaitingConnectionWindow = true;
  if (_commonFetchablesController.LoadingCaller() != ELoadingCallerType::MetaScene)
    _uiController.OpenEnqueue(ui::EWindowType::BundleLoadError);
}

void MetaSyncErrorController::OnAfterWindowSwitch(ui::EWindowType /*newWindow*/, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::BundleLoadError || !_isWaitingConnectionWindow) return;
  // Cleared before the check, so a failure reported during that call can set it again without
  // being overwritten.
  _isWaitingConnectionWindow = false;
  _commonFetchablesController.CheckRemote(ELoadingCallerType::ClickContinue);
}

}  // namespace startup
