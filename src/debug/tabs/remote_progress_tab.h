#pragma once
// The "RemoteProgress" tab: the whole save stored in the cloud tree under a typed name,
// and such a snapshot loaded back over the local save, on any data folder that reaches
// the same tree. A load reloads the scene so that every part of the game reads it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "engine/core/event.h"

namespace app {
class GlobalSettingsData;
class IContextSwitcherController;
}  // namespace app
namespace contracts {
class IDataStorageSyncController;
}
namespace services {
class IDataStorageSyncRunner;
class IRemoteProgressSyncStorage;
}  // namespace services
namespace storage {
class ILocalSyncStorage;
}

namespace debug {

class DebugConsoleRemoteProgressTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleTextBoxView& PlayerStateName() { return *_playerStateName; }
  IDebugConsoleButtonView& SaveButton() { return *_saveButton; }
  IDebugConsoleButtonView& LoadButton() { return *_loadButton; }

 private:
  DebugConsoleTextBoxView* _playerStateName = nullptr;
  DebugConsoleButtonView* _saveButton = nullptr;
  DebugConsoleButtonView* _loadButton = nullptr;
};

class DebugConsoleRemotePlayerProgressTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  DebugConsoleRemotePlayerProgressTab(const app::GlobalSettingsData& globalSettings,
                                      storage::ILocalSyncStorage& localSyncStorage,
                                      services::IRemoteProgressSyncStorage& remoteProgressSyncStorage,
                                      contracts::IDataStorageSyncController& dataStorageSyncController,
                                      services::IDataStorageSyncRunner& dataStorageSyncRunner,
                                      app::IContextSwitcherController& contextSwitcherController,
                                      DebugConsoleRemoteProgressTabView& view);
  std::string Name() const override { return "RemoteProgress"; }
  void Dispose() override;

 protected:
  // The snapshot Save sends is the save as it was here, not at the press.
  void OnBeforeOpen() override;
  void OnBeforeClose() override { _dataSaved.Reset(); }

 private:
  void SaveButtonOnClick();
  void LoadButtonOnClick();
  void OnRemoteStorageLoaded(const std::optional<std::string>& serializedModel);

  const app::GlobalSettingsData& _globalSettings;
  storage::ILocalSyncStorage& _localSyncStorage;
  services::IRemoteProgressSyncStorage& _remoteProgressSyncStorage;
  contracts::IDataStorageSyncController& _dataStorageSyncController;
  services::IDataStorageSyncRunner& _dataStorageSyncRunner;
  app::IContextSwitcherController& _contextSwitcherController;
  DebugConsoleRemoteProgressTabView& _view;
  std::optional<std::map<std::string, std::string>> _localModel;
  engine::SubscriptionBag _buttons;
  engine::Subscription _dataSaved;
  // A read that answers after the scene has ended finds this gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace debug
