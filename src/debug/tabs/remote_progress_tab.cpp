/*
 * Sends a snapshot of the local save to the cloud under the typed name, and brings a named one
 * back over the local save. Opening the page takes the snapshot and prepares the remote storage;
 * Save then sends it. Load runs through a chain of callbacks: the remote read,
 * OnRemoteStorageLoaded, ForceSync, and last the OnDataSaved handler, which activates the current
 * scene again. That handler is held from opening to closing the page, while the button handlers
 * last until Dispose.
 */
#include "debug/tabs/remote_progress_tab.h"

#include "app/global_settings.h"
#include "app/scene_switching.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/remote_progress.h"
#include "storage/cloud_sync.h"

namespace debug {

void DebugConsoleRemoteProgressTabView::BindView(std::string_view templateName) {
  _playerStateName = &Row<DebugConsoleTextBoxView>("PlayerStateName", templateName);
  _saveButton = &Row<DebugConsoleButtonView>("SaveButton", templateName);
  _loadButton = &Row<DebugConsoleButtonView>("LoadButton", templateName);
  BindMessage(templateName);
}

DebugConsoleRemotePlayerProgressTab::DebugConsoleRemotePlayerProgressTab(
    const app::GlobalSettingsData& globalSettings, storage::ILocalSyncStorage& localSyncStorage,
    services::IRemoteProgressSyncStorage& remoteProgressSyncStorage,
    contracts::IDataStorageSyncController& dataStorageSyncController,
    services::IDataStorageSyncRunner& dataStorageSyncRunner, app::IContextSwitcherController& contextSwitcherController,
    DebugConsoleRemoteProgressTabView& view)
    : AbstractDebugConsoleTab(view),
      _globalSettings(globalSettings),
      _localSyncStorage(localSyncStorage),
      _remoteProgressSyncStorage(remoteProgressSyncStorage),
      _dataStorageSyncController(dataStorageSyncController),
      _dataStorageSyncRunner(dataStorageSyncRunner),
      _contextSwitcherController(contextSwitcherController),
      _view(view) {
  // Hooked in the constructor, as this tab has no Initialize; the view's rows must therefore be
  // bound before the tab is made.
  _buttons += _view.SaveButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { SaveButtonOnClick(); });
  _buttons += _view.LoadButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { LoadButtonOnClick(); });
}

void DebugConsoleRemotePlayerProgressTab::Dispose() {
  _buttons.Clear();
  _dataSaved.Reset();
  // The tab holds the one lasting shared pointer to this token, so the reset makes the weak copy
  // in a pending read expire.
  _alive.reset();
}

void DebugConsoleRemotePlayerProgressTab::OnBeforeOpen() {
  _localSyncStorage.Load([this](storage::ISyncModel& model) {
    // The copy and the remote storage's Initialize share one callback, so a Save that finds
    // _localModel filled also finds the storage set up with its address and table name.
    _localModel = model.SyncData();
    _remoteProgressSyncStorage.Initialize(_globalSettings.CloudRealtimeDatabaseUrl(),
                                          _globalSettings.CloudRealtimeRemoteProgressTableName());
  });
  // Whatever saves the whole game while the page shows (this tab's load or the cloud
  // sync) takes effect through a fresh scene.
  _dataSaved = _dataStorageSyncController.OnDataSaved.Subscribe(
      [this](contracts::ESaveType) { _contextSwitcherController.Activate(_contextSwitcherController.CurrentScene()); });
}

void DebugConsoleRemotePlayerProgressTab::SaveButtonOnClick() {
  const std::string name = _view.PlayerStateName().Text();
  // Before the opening's snapshot has arrived there is nothing to send.
  if (name.empty() || !_localModel) return;
  _remoteProgressSyncStorage.Save(name, *_localModel);
}

void DebugConsoleRemotePlayerProgressTab::LoadButtonOnClick() {
  const std::string name = _view.PlayerStateName().Text();
  if (name.empty()) return;
  // The callback carries a weak token beside the raw pointer to the tab, and touches the tab only
  // while that token still locks.
  _remoteProgressSyncStorage.Load(name,
                                  [this, alive = std::weak_ptr<int>(_alive)](const std::optional<std::string>& text) {
                                    if (alive.lock()) OnRemoteStorageLoaded(text);
                                  });
}

void DebugConsoleRemotePlayerProgressTab::OnRemoteStorageLoaded(const std::optional<std::string>& serializedModel) {
  // A missing or an empty text ends here, which leaves the local save as it is.
  if (!serializedModel || serializedModel->empty()) return;
  // The sync writes every record and its own in one change, then says so.
  _dataStorageSyncRunner.ForceSync(*serializedModel);
}

}  // namespace debug
