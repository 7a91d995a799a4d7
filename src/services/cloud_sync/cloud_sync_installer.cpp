/*
 * Wires cloud save into the dependency containers: the project scope gets the cloud tree, its
 * reachability and the sync objects, and two scenes get windows and controllers over them. Binding
 * only records factories; objects are made later, when something resolves them or, for NonLazy
 * ones, unasked. So a factory may resolve what is bound further down, but whatever it captures has
 * to live until it runs. The sync reaches the tree through IRealtimeDatabase and does not see
 * whether that is a folder or HTTP. Both scenes use the same Bind helpers and put their own login,
 * reward and loading classes behind shared interfaces.
 */
#include "services/cloud_sync/cloud_sync_installer.h"

#include <filesystem>
#include <memory>

#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/internet_check.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "contracts/analytics/device_id.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/app/main_thread_queue.h"
#include "engine/cloud/realtime_database.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/web/web_requests.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "services/cloud_sync/avatar_account.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/preloader_sync_button.h"
#include "services/cloud_sync/remote_progress.h"
#include "services/cloud_sync/remote_services.h"
#include "services/cloud_sync/sync_windows.h"
#include "startup/preloader/preloader_view.h"
#include "storage/change_scope.h"
#include "storage/cloud_sync.h"
#include "storage/player_records.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"

namespace services {

using engine::di::Scope;

// The local tree needs no network: its reachability is always there, answered on the
// main thread like a probe.
class LocalTreeReachability : public app::ICheckInternetConnection {
 public:
  // The queue is held by reference and has to outlive this object.
  explicit LocalTreeReachability(engine::MainThreadQueue& mainThread) : _mainThread(mainThread) {}
  // An empty routine has no steps, so there is nothing to wait for.
  engine::Routine TryOuterCheckInternet() override { return {}; }
  // The answer is posted, not raised on the spot, so a caller that subscribes right after asking
  // still hears it.
  void ForceCheckConnection() override {
    // The queue may get to this call after the object is gone. The weak pointer expires together
    // with _alive, so a late call finds nothing to lock and leaves `this` alone; the raw pointer
    // by itself could not tell.
    _mainThread.Post([alive = std::weak_ptr<int>(_alive), this] {
      if (alive.lock()) OnChecked.Raise(true);
    });
  }
  bool IsInternetConnection() const override { return true; }

 private:
  engine::MainThreadQueue& _mainThread;
  // Its number is never read; only its lifetime counts, as the mark the posted call looks for.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Which reachability the login asks: the internet's, or the local tree's.
struct CloudSyncReachability {
  // Not owned. The factories in InstallProject point it at a resolved check, and its users
  // dereference it without a test. Having a type of its own lets the sync use the local tree's
  // check while other code goes on resolving ICheckInternetConnection.
  app::ICheckInternetConnection* check = nullptr;
};

namespace {

// Resolves the holder once but asks it for the id at each call, so an id that becomes available
// later is picked up. The returned function keeps only the holder's address, so the holder has to
// outlive it.
DeviceIdSource DeviceIdOf(Scope& s) {
  auto* holder = &s.Resolve<contracts::IAnalyticsDeviceIdHolder>();
  return [holder] {
    bool isError = false;
    std::string id = holder->GetDeviceId(isError);
    // On an error the text the holder gave is dropped and the fixed name is used as the device's
    // entry instead.
    return isError ? std::string("unknown-device") : id;
  };
}

// `name` is the key a template uses to ask for the component. The template's properties are
// ignored, and the lambda captures nothing, so it can stay in the library after this call.
template <typename View>
void RegisterView(engine::TemplateLibrary& templates, const char* name) {
  templates.RegisterComponent(name, [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
    return o.AddComponent<View>();
  });
}

// The rows both scenes bind, each scene in its own order (below).
void BindSyncViews(Scope& scope, engine::GameObject& root) {
  // Ties a view type to its template path under the scene's root. The window factories below
  // resolve a LazyView of the same type, so each of them depends on its row here.
  ui::BindSingleElement<DataStorageSyncWindowView>(scope, root, "ui/windows/storage_sync");
  ui::BindSingleElement<ConfirmLoadingStorageWindowView>(scope, root, "ui/windows/confirm_loading_storage");
  ui::BindSingleElement<AccountConnectedWindowView>(scope, root, "ui/windows/account_connected");
  ui::BindSingleElement<SyncRefusedWindowView>(scope, root, "ui/windows/sync_refused");
  ui::BindSingleElement<SyncAccountBackgroundView>(scope, root, "ui/windows/sync_account_background");
}

void BindSyncAccountBackgroundController(Scope& scope, bool isHome) {
  scope.Bind<SyncAccountBackgroundController>().As<contracts::ISyncAccountBackgroundController>().FromFactory(
      [isHome](Scope& s) {
        // The start screen's own canvas stands above the windows: it steps aside while a
        // sync step is under way, so Play cannot be pressed past a pending choice.
        std::function<void(bool)> onShown;
        // In the home scene the callback stays empty, and so it does when the scope has no
        // PreloaderView. The lambda keeps the lazy view and calls Get() only when the background
        // is shown or hidden, so making the controller does not ask for the screen.
        if (auto* screen = isHome ? nullptr : s.TryResolve<ui::LazyView<startup::PreloaderView>>())
          onShown = [screen](bool shown) { screen->Get().SetVisible(!shown); };
        // The canvas provider is optional and may arrive as null; the view and the window
        // controller have to be bound.
        return std::make_unique<SyncAccountBackgroundController>(s.Resolve<ui::LazyView<SyncAccountBackgroundView>>(),
                                                                 s.TryResolve<ui::ICanvasUIProvider>(),
                                                                 s.Resolve<ui::IUiController>(), std::move(onShown));
      });
}

void BindConfirmLoadingStorageWindow(Scope& scope) {
  scope.Bind<ConfirmLoadingStorageWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, IConfirmLoadingStorageWindow>()
      .FromFactory([](Scope& s) {
        return std::make_unique<ConfirmLoadingStorageWindow>(s.Resolve<ui::LazyView<ConfirmLoadingStorageWindowView>>(),
                                                             s.Resolve<contracts::ILocalization>(),
                                                             s.Resolve<ISyncConfigDataProvider>().GetData());
      });
}

// The part that differs by scene is ISyncLoadingBehaviour, which each scene binds to a class of
// its own. The confirmation window is resolved from the scope as well, so a scene that calls this
// has to call BindConfirmLoadingStorageWindow too, in either order.
void BindDataStorageSyncWindow(Scope& scope) {
  scope.Bind<DataStorageSyncWindow>().As<ui::IWindow, ui::IAttachableUiElement, IDataStorageSyncWindow>().FromFactory(
      [](Scope& s) {
        return std::make_unique<DataStorageSyncWindow>(
            s.Resolve<ui::LazyView<DataStorageSyncWindowView>>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<contracts::ILocalization>(),
            s.Resolve<IConfirmLoadingStorageWindow>(), s.Resolve<ui::IUiController>(),
            s.Resolve<ISyncLoadingBehaviour>());
      });
}

// The window that says a copy was refused goes with the account window.
void BindAccountConnectedWindows(Scope& scope) {
  // No factory is given for these two, so the container has to supply their constructor arguments
  // itself.
  scope.Bind<AccountConnectedWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<SyncRefusedWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
}

// NonLazy because the controller does its work from a subscription made in its constructor: if it
// were not made, a raised conflict would find no one to settle it. Both scenes bind
// ISyncLoadingBehaviour after calling this, so the factory relies on running once the scene's
// installer is through.
void BindSyncConflictController(Scope& scope) {
  scope.Bind<SyncConflictController>().As<ISyncConflictController>().NonLazy().FromFactory([](Scope& s) {
    // The loading behaviour hears of a conflict first, so it holds it when the rules act.
    auto& loading = s.Resolve<ISyncLoadingBehaviour>();
    // The constructor subscribes to the runner's OnConflict, so anything that subscribed while
    // being resolved for this call is already ahead of it.
    return std::make_unique<SyncConflictController>(
        s.Resolve<IDataStorageSyncRunner>(), s.Resolve<IDataStorageSyncWindow>(), s.Resolve<IDataSyncStorage>(),
        s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<ISyncModelDataProvider>(),
        s.Resolve<ISyncConfigDataProvider>().GetData(), s.Resolve<contracts::ISyncAccountBackgroundController>(),
        loading);
  });
}

// The rewards controller, the reward memory and the transactions are optional: TryResolve gives
// null when the scope has none, and that null is passed on.
void BindMetaAccountRewardController(Scope& scope) {
  scope.Bind<MetaAccountRewardController>().As<IAccountRewardController>().FromFactory([](Scope& s) {
    return std::make_unique<MetaAccountRewardController>(
        s.Resolve<ISyncConfigDataProvider>().GetData(), s.Resolve<IDataSyncStorage>(),
        s.TryResolve<economy::IRewardsController>(), s.TryResolve<economy::IRewardMemoryStorage>(),
        s.TryResolve<storage::IStorageTransactions>());
  });
}

// Differs from the home scene's binding in getting no IRewardsController. Both stand behind
// IAccountRewardController, so the login controllers of the two scenes resolve the same interface.
void BindPreloaderAccountRewardController(Scope& scope) {
  scope.Bind<PreloaderAccountRewardController>().As<IAccountRewardController>().FromFactory([](Scope& s) {
    return std::make_unique<PreloaderAccountRewardController>(
        s.Resolve<ISyncConfigDataProvider>().GetData(), s.Resolve<IDataSyncStorage>(),
        s.TryResolve<economy::IRewardMemoryStorage>(), s.TryResolve<storage::IStorageTransactions>());
  });
}

// The home scene's avatar asks for a sign-in when the player picks the account's picture
// while signed out.
engine::Event<>* AvatarSignInRequests(Scope& s) {
  // The event belongs to the avatar controller, which has to outlive whoever takes the pointer. A
  // scope without avatars gives null, and the login then has no such requests to hear.
  auto* avatars = s.TryResolve<meta::IAvatarController>();
  return avatars ? &avatars->OnSignIn : nullptr;
}

}  // namespace

// The strings are the names templates know the components by, so changing one here means changing
// it in the templates too.
void CloudSyncFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterView<DataStorageSyncWindowView>(templates, "DataStorageSyncWindowView");
  RegisterView<ConfirmLoadingStorageWindowView>(templates, "ConfirmLoadingStorageWindowView");
  RegisterAnchoredMoveClipTarget(templates);
  RegisterView<AccountConnectedWindowView>(templates, "AccountConnectedWindowView");
  RegisterView<SyncRefusedWindowView>(templates, "SyncRefusedWindowView");
  RegisterView<SyncAccountBackgroundView>(templates, "SyncAccountBackgroundView");
}

// Two wrappers over one binding: both factories resolve IRealtimeDatabase, so they work on
// whichever tree InstallProject chose.
void BindRemoteSyncStorages(Scope& scope) {
  scope.Bind<CloudDatabaseController>().As<IRemoteSyncStorage>().FromFactory([](Scope& s) {
    return std::make_unique<CloudDatabaseController>(s.Resolve<engine::IRealtimeDatabase>(),
                                                     s.Resolve<app::IFiberProjectManager>());
  });
  scope.Bind<RemoteProgressController>().As<IRemoteProgressSyncStorage>().FromFactory(
      [](Scope& s) { return std::make_unique<RemoteProgressController>(s.Resolve<engine::IRealtimeDatabase>()); });
}

// The settings are read into strings now and copied into the factory, so the account can be made
// without going back to `context`.
void BindSocialAccountController(Scope& scope, const app::FeatureContext& context) {
  const app::GlobalSettingsData& settings = *context.settings;
  const std::string accountUserId = settings.LocalAccountUserId();
  const std::string socialPath = settings.SocialPath();
  const std::string pictureFolder = context.persistentDataPath;
  scope.Bind<SocialAccountController>().As<IAccountController, engine::IDisposable>().FromFactory(
      [accountUserId, socialPath, pictureFolder](Scope& s) {
        auto account = std::make_unique<SocialAccountController>(s.Resolve<engine::IKeyValueStore>(), accountUserId);
        // With an empty social path the account is given no picture source. The web requests may
        // be null here, as TryResolve allows.
        if (!socialPath.empty())
          account->SetPictureSource(s.TryResolve<engine::IWebRequests>(), socialPath, pictureFolder);
        return account;
      });
}

void CloudSyncFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // One object under two interfaces: the sync reads and sets its fields through IDataSyncStorage,
  // while the save system handles it as one more IDataStorage. The ChangedDataSyncController
  // factory relies on this when it casts from the first to the second.
  storages.Add(IDataSyncStorage::StorageKey,
               [](Scope& scope) { scope.Bind<DataSyncStorage>().As<IDataSyncStorage, storage::IDataStorage>(); });
}

// Chooses the tree once, by whether the local folder setting is empty, and binds the reachability
// that fits it. Either branch ends with the same two types bound, IRealtimeDatabase and
// CloudSyncReachability, so the rest of the sync needs no branch of its own.
void CloudSyncFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  const app::GlobalSettingsData& settings = *context.settings;
  auto& mainThread = context.application->MainThread();
  if (!settings.CloudRealtimeLocalFolder().empty()) {
    std::filesystem::path folder = settings.CloudRealtimeLocalFolder();
    // A relative folder hangs off the data path. With a data path of /data/game, `cloud` becomes
    // /data/game/cloud, and `../cloud` becomes /data/game/../cloud, which lexically_normal
    // shortens to /data/cloud. That step works on the text alone, so the folder need not exist
    // yet.
    if (folder.is_relative()) folder = std::filesystem::path(context.persistentDataPath) / folder;
    folder = folder.lexically_normal();
    scope.Bind<engine::LocalFolderRealtimeDatabase>().As<engine::IRealtimeDatabase>().FromFactory(
        [folder, &mainThread](Scope&) {
          // The folder was copied into the factory, but the queue is only referred to, so the
          // application has to outlive the database.
          return std::make_unique<engine::LocalFolderRealtimeDatabase>(folder, mainThread);
        });
    scope.BindInstance(std::make_unique<LocalTreeReachability>(mainThread));
    // `check` is pointed at the object bound just above, so the login finds the tree reachable
    // even when the device is offline.
    scope.BindInstance(std::make_unique<CloudSyncReachability>()).FromFactory([](Scope& s) {
      return std::make_unique<CloudSyncReachability>(CloudSyncReachability{&s.Resolve<LocalTreeReachability>()});
    });
  } else {
    // Copied for a factory that runs later. `web` is dereferenced there without a test, so this
    // branch needs it set; the local folder does not use it.
    auto* web = context.web;
    const std::string url = settings.CloudRealtimeDatabaseUrl();
    const std::string token = settings.CloudRealtimeToken();
    scope.Bind<engine::HttpRealtimeDatabase>().As<engine::IRealtimeDatabase>().FromFactory(
        [web, url, token](Scope&) { return std::make_unique<engine::HttpRealtimeDatabase>(*web, url, token); });
    // Over HTTP the login asks the same connection check that the container gives to others.
    scope.BindInstance(std::make_unique<CloudSyncReachability>()).FromFactory([](Scope& s) {
      return std::make_unique<CloudSyncReachability>(
          CloudSyncReachability{&s.Resolve<app::ICheckInternetConnection>()});
    });
  }
  GlobalDataStorageSyncInstaller(scope, context);
}

// When the factories run, the scope also has to hold IRemoteSyncStorage from
// BindRemoteSyncStorages and IAccountController from BindSocialAccountController; neither is bound
// here.
void GlobalDataStorageSyncInstaller(Scope& scope, const app::FeatureContext& context) {
  // One number for two controllers: both stamp it on what they push, and DataStorageSyncController
  // passes over an entry stamped higher. With different numbers a device could push an entry that
  // it would then refuse itself.
  const std::int32_t saveVersion = context.settings->BundleVersionCode();
  // NonLazy because it works from subscriptions made in its constructor; until it exists, local
  // saves are neither stamped nor pushed.
  scope.Bind<ChangedDataSyncController>().As<IChangedDataSyncController>().NonLazy().FromFactory(
      [saveVersion](Scope& s) {
        auto& syncStorage = s.Resolve<IDataSyncStorage>();
        // The cast reaches the storage side of the same record, whose text the controller pushes.
        // A reference cast throws std::bad_cast if the object is not an IDataStorage as well.
        return std::make_unique<ChangedDataSyncController>(
            syncStorage, dynamic_cast<storage::IDataStorage&>(syncStorage), s.Resolve<IRemoteSyncStorage>(),
            s.Resolve<ICommonAccountLoginController>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<contracts::IDataStorageSyncController>(), s.Resolve<storage::IDecoratorSaveHandler>(),
            DeviceIdOf(s), saveVersion);
      });
  // Both interfaces have to lead to one object: a sync is started through IDataStorageSyncRunner,
  // and ChangedDataSyncController hears its end through IDataStorageSyncController.
  scope.Bind<DataStorageSyncController>()
      .As<contracts::IDataStorageSyncController, IDataStorageSyncRunner>()
      .FromFactory([saveVersion](Scope& s) {
        // The storage provider, the last argument, is what lets the controller try to read a cloud
        // copy before it replaces the local save; with null that trial is skipped.
        return std::make_unique<DataStorageSyncController>(
            s.Resolve<storage::ILocalSyncStorage>(), s.Resolve<IRemoteSyncStorage>(), s.Resolve<IDataSyncStorage>(),
            s.Resolve<storage::ISyncModelFactory>(), s.Resolve<ISyncModelDataProvider>(),
            s.Resolve<storage::IStorageTransactions>(), DeviceIdOf(s), saveVersion,
            &s.Resolve<storage::IDataStorageProvider>());
      });
  scope.Bind<SyncModelDataProvider>().As<ISyncModelDataProvider>();
  scope.Bind<SyncConfigData>().AsSelf();
  scope.Bind<SyncConfigDataProvider>().As<ISyncConfigDataProvider, config::IAfterConfigDatabaseInitializable>();
  // The factory keeps the address, not a copy, so the settings have to stay alive after this call.
  const app::GlobalSettingsData* settingsPtr = context.settings;
  scope.Bind<CommonAccountLoginController>().As<ICommonAccountLoginController>().FromFactory([settingsPtr](Scope& s) {
    return std::make_unique<CommonAccountLoginController>(
        s.Resolve<IAccountController>(), s.Resolve<IRemoteSyncStorage>(), s.Resolve<IDataStorageSyncRunner>(),
        *s.Resolve<CloudSyncReachability>().check, *settingsPtr, s.Resolve<app::IFiberProjectManager>());
  });
  // At once, so the account's picture of an automatic sign-in at start is not missed.
  scope.Bind<AvatarAccount>().As<meta::IAvatarAccount>().NonLazy().FromFactory(
      [](Scope& s) { return std::make_unique<AvatarAccount>(s.Resolve<ICommonAccountLoginController>()); });
  // At once: a picture may arrive with the first sign-in, before any scene asks.
  scope.Bind<AvatarReceivedHandler>().As<meta::IAvatarReceivedHandler>().NonLazy().FromFactory(
      [](Scope& s) { return std::make_unique<AvatarReceivedHandler>(s.Resolve<IAccountController>()); });
  // Bound as itself alone, with no interface for others to resolve, so NonLazy is what gets it
  // made.
  scope.Bind<SyncConnectionHandler>().AsSelf().NonLazy().FromFactory([](Scope& s) {
    return std::make_unique<SyncConnectionHandler>(s.Resolve<ICommonAccountLoginController>(),
                                                   s.Resolve<IDataSyncStorage>());
  });
}

// Only files two recipes under their names. They run later, with the scope and root of the scene
// being built, and capture nothing from here.
void CloudSyncFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaDataStorageSyncInstaller", [](Scope& scope, engine::GameObject& root) {
    BindSyncViews(scope, root);
    BindDataStorageSyncWindow(scope);
    BindAccountConnectedWindows(scope);
    BindConfirmLoadingStorageWindow(scope);
    // Made with the scene, so it is there for window switches, focus changes and avatar requests
    // before anything resolves IAccountLoginController.
    scope.Bind<MetaAccountLoginController>()
        .As<IAccountLoginController, ui::IAfterWindowSwitchListener, app::IApplicationFocusListener>()
        .FromFactory([](Scope& s) {
          return std::make_unique<MetaAccountLoginController>(
              s.Resolve<ICommonAccountLoginController>(), s.Resolve<ui::IUiController>(),
              s.Resolve<contracts::ISyncAccountBackgroundController>(), s.Resolve<IDataSyncStorage>(),
              s.Resolve<IAccountRewardController>(), s.Resolve<app::IFiberManager>(),
              s.TryResolve<contracts::IConnectionLostAnalyticsTracker>(), AvatarSignInRequests(s));
        })
        .NonLazy();
    scope.Bind<SettingsConnectController>().As<contracts::ISettingsConnectController>().FromFactory([](Scope& s) {
      return std::make_unique<SettingsConnectController>(s.Resolve<IAccountLoginController>(),
                                                         s.Resolve<IDataSyncStorage>());
    });
    BindMetaAccountRewardController(scope);
    BindSyncConflictController(scope);
    scope.Bind<MetaSyncLoadingBehaviour>().As<ISyncLoadingBehaviour>();
    BindSyncAccountBackgroundController(scope, true);
  });
  registry.Register("PreloaderDataStorageSyncInstaller", [](Scope& scope, engine::GameObject& root) {
    BindSyncViews(scope, root);
    scope.Bind<PreloaderSyncButtonController>()
        .As<IPreloaderSyncButtonController, app::ICommonInitializable>()
        .FromFactory([](Scope& s) {
          // Get() is called here, so making the button controller asks for the start screen's view
          // at once. The NonLazy login controller below resolves this one, which brings that about
          // as soon as the login is made.
          return std::make_unique<PreloaderSyncButtonController>(
              s.Resolve<ui::LazyView<startup::PreloaderView>>().Get(), s.Resolve<IDataSyncStorage>());
        });
    scope.Bind<PreloaderAccountLoginController>()
        .As<IAccountLoginController, ui::IAfterWindowSwitchListener, app::IApplicationFocusListener>()
        .NonLazy()
        .FromFactory([](Scope& s) {
          return std::make_unique<PreloaderAccountLoginController>(
              s.Resolve<ICommonAccountLoginController>(), s.Resolve<IDataSyncStorage>(),
              s.Resolve<IAccountRewardController>(), s.Resolve<ui::IUiController>(),
              s.Resolve<contracts::ISyncAccountBackgroundController>(), s.Resolve<IPreloaderSyncButtonController>(),
              s.Resolve<app::IFiberManager>(), s.TryResolve<contracts::IConnectionLostAnalyticsTracker>());
        });
    BindDataStorageSyncWindow(scope);
    BindConfirmLoadingStorageWindow(scope);
    BindSyncConflictController(scope);
    BindAccountConnectedWindows(scope);
    BindPreloaderAccountRewardController(scope);
    scope.Bind<PreloaderSyncLoadingBehaviour>().As<ISyncLoadingBehaviour>();
    BindSyncAccountBackgroundController(scope, false);
    scope.Bind<PreloaderDataSyncPreparateController>()
        .As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>()
        .FromFactory([](Scope& s) {
          // Shares the login's reachability, so with a local folder this start-up step does not
          // hang on the network either.
          return std::make_unique<PreloaderDataSyncPreparateController>(
              *s.Resolve<CloudSyncReachability>().check, s.Resolve<ICommonAccountLoginController>(),
              s.Resolve<IDataSyncStorage>(), s.Resolve<contracts::ISyncAccountBackgroundController>());
        });
  });
}

}  // namespace services
