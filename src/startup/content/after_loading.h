#pragma once
// The re-check after a cloud save replaced the local save: any running download stops,
// the labels due at the new save's progress are checked again behind the loader window
// (its close button hidden), and once that download has finished the scene's own
// behaviour runs: the start-up scene closes its windows, the home scene is built again.

#include "contracts/cloud_sync/data_storage_sync.h"
#include "contracts/fetchables/common_fetchables.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "startup/content/loader_windows.h"
#include "ui/windows/ui_controller.h"

namespace app {
class GlobalSettingsData;
class IContextSwitcherController;
}  // namespace app
namespace contracts {
class ISyncAccountBackgroundController;
}

namespace startup {

class IAfterLoadingContextBehaviour {
 public:
  virtual ~IAfterLoadingContextBehaviour() = default;
  // Once the re-check's download has finished.
  virtual void Execute() = 0;
};

// Hides the sync background (when the scene has one) and closes every window.
class PreloaderAfterLoadingBehaviour : public IAfterLoadingContextBehaviour {
 public:
  PreloaderAfterLoadingBehaviour(ui::IUiController& uiController,
                                 contracts::ISyncAccountBackgroundController* syncAccountBackgroundController,
                                 const app::GlobalSettingsData& globalSettingsData)
      : _uiController(uiController),
        _syncAccountBackgroundController(syncAccountBackgroundController),
        _globalSettingsData(globalSettingsData) {}
  void Execute() override;

 private:
  ui::IUiController& _uiController;
  contracts::ISyncAccountBackgroundController* _syncAccountBackgroundController;
  const app::GlobalSettingsData& _globalSettingsData;
};

// Builds the home scene again behind the curtains.
class MetaAfterLoadingBehaviour : public IAfterLoadingContextBehaviour {
 public:
  explicit MetaAfterLoadingBehaviour(app::IContextSwitcherController& contextSwitcherController)
      : _contextSwitcherController(contextSwitcherController) {}
  void Execute() override;

 private:
  app::IContextSwitcherController& _contextSwitcherController;
};

class AfterLoadingController : public ui::IAfterWindowSwitchListener,
                               public contracts::IWindowLoadBundleAnalyticReporter,
                               public engine::IDisposable {
 public:
  AfterLoadingController(contracts::IDataStorageSyncController& dataStorageSyncController,
                         contracts::ICommonFetchablesController& commonFetchablesController,
                         IFetchableLoaderWindow& fetchableLoaderWindow, ui::IUiController& uiController,
                         IAfterLoadingContextBehaviour& afterLoadingContextBehaviour,
                         const app::GlobalSettingsData& globalSettingsData,
                         contracts::ISyncAccountBackgroundController* syncAccountBackgroundController);

  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  // The controller outlives the scene: no handler stays behind on it.
  void Dispose() override;

 private:
  void OnDataSaved(contracts::ESaveType saveType);
  void OnLoadingStart();
  void OnLoadingDone();
  void ShowLoading();
  void HideBackground();

  contracts::IDataStorageSyncController& _dataStorageSyncController;
  contracts::ICommonFetchablesController& _commonFetchablesController;
  IFetchableLoaderWindow& _fetchableLoaderWindow;
  ui::IUiController& _uiController;
  IAfterLoadingContextBehaviour& _afterLoadingContextBehaviour;
  const app::GlobalSettingsData& _globalSettingsData;
  contracts::ISyncAccountBackgroundController* _syncAccountBackgroundController;

  ui::EWindowType _currentWindow = ui::EWindowType::None;
  bool _isWaitCloseWindow = false;
  engine::Subscription _dataSaved;
  engine::SubscriptionBag _loadingHandlers;
};

}  // namespace startup
