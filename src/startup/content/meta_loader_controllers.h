#pragma once
// The home scene's own checks: the due labels are fetched when the scene starts (when
// the last internet check found the internet), and a failed download that leaves labels
// of the current progress missing opens the load-error window, whose closing checks
// again. A failure of the scene's automatic check opens nothing.

#include "app/initialization.h"
#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ICheckInternetConnection;
}

namespace startup {

class IRemoteFetchablesConfigDataProvider;

class MetaFetchableLoaderController : public app::ICommonInitializable {
 public:
  MetaFetchableLoaderController(contracts::ICommonFetchablesController& commonFetchablesController,
                                app::ICheckInternetConnection& checkInternetConnection)
      : _commonFetchablesController(commonFetchablesController), _checkInternetConnection(checkInternetConnection) {}
  void Initialize() override;

 private:
  contracts::ICommonFetchablesController& _commonFetchablesController;
  app::ICheckInternetConnection& _checkInternetConnection;
};

class MetaSyncErrorController : public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  MetaSyncErrorController(ui::IUiController& uiController,
                          contracts::ICommonFetchablesController& commonFetchablesController,
                          IRemoteFetchablesConfigDataProvider& remoteFetchablesConfigDataProvider);
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _changedState.Reset(); }

 private:
  void OnChangedState();

  ui::IUiController& _uiController;
  contracts::ICommonFetchablesController& _commonFetchablesController;
  IRemoteFetchablesConfigDataProvider& _remoteFetchablesConfigDataProvider;
  bool _isWaitingConnectionWindow = false;
  engine::Subscription _changedState;
};

}  // namespace startup
