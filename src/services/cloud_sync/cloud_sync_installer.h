#pragma once
// Cloud save: the cloud tree for the whole run (its wrappers and the account are bound by
// the plugin installer), the sync and the push of every save, the testers' named
// snapshots; in the home scene and on the start screen the windows, the login controllers
// and the start-up's silent login.

#include "app/feature_installer.h"

namespace services {

// Project scope (steps of the plugin installer), over the cloud tree bound by the feature
// below: CloudDatabaseController as IRemoteSyncStorage and RemoteProgressController as
// IRemoteProgressSyncStorage ...
void BindRemoteSyncStorages(engine::di::Scope& scope);
// ... and the account (the settings' local user id; its picture from the settings' social
// address into the data folder) as IAccountController.
void BindSocialAccountController(engine::di::Scope& scope, const app::FeatureContext& context);

// Project scope, over the cloud tree: the sync's configuration, DataStorageSyncController,
// CommonAccountLoginController, the account's picture handlers, SyncConnectionHandler and
// ChangedDataSyncController (which pushes every save), the last four made at once.
void GlobalDataStorageSyncInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

class CloudSyncFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // The cloud tree in the settings' local folder, or the hosted one over HTTP with the
  // settings' token.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "MetaDataStorageSyncInstaller" and "PreloaderDataStorageSyncInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace services
