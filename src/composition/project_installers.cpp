/*
 * Registers the project scope's services in groups: engine side and frame loop, settings and save
 * layer, configuration, time, plugins, launcher, curtains and scene switching. The functions take
 * the engine's services from the ProjectContext and mostly record bindings, so the objects are
 * made later, when something resolves them or, for NonLazy ones, when the scope is built. The
 * groups need each other's bindings: the time formatter takes the localization of the plugin
 * group, and the scene switcher takes the clock of the time group. Saving runs from the storages
 * through one mediator and a decorated save behaviour down to the preference store.
 */
#include "composition/project_installers.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/internet_check.h"
#include "app/launcher.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/flow/level_flow_installer.h"
#include "board/flow/remote_level_installer.h"
#include "composition/project_context.h"
#include "composition/scene_context_runner.h"
#include "config/application_version.h"
#include "config/cohort_installer.h"
#include "config/conditions/condition_installers.h"
#include "config/config_installer.h"
#include "config/patches/patch_installer.h"
#include "contracts/cloud_sync/data_storage_sync.h"
#include "economy/currency_installers.h"
#include "economy/currency_storage.h"
#include "economy/daily/daily_installer.h"
#include "economy/extra_moves/extra_moves_installer.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_state_installers.h"
#include "engine/app/application.h"
#include "engine/app/unused_assets.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "engine/scene/template_library.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/event_system.h"
#include "engine/web/web_requests.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "meta/buildings/buildings_installer.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/quests/quests_installer.h"
#include "meta/tutorials/tutorials_installer.h"
#include "services/localization.h"
#include "shop/shop_installer.h"
#include "startup/content_pack_cache.h"
#include "storage/cloud_sync.h"
#include "storage/data_storage.h"
#include "storage/game_time_storage.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"
#include "storage/storage_installer.h"
#include "ui/curtains.h"
#include "ui/curtains/curtains_installer.h"
#include "ui/windows/windows_installer.h"

namespace composition {

using engine::di::All;
using engine::di::Own;
using engine::di::Scope;

namespace {
// In the defaults asset's order: the journal's two records come before the purchase
// history, the currencies and the buildings after it.
std::vector<storage::DefaultRecordSource> DefaultRecordSources() {
  // Relies on the core list being non-empty and ending with the purchase history, since the
  // insertion point is its last element. With core records A, B, H the result is A, B, day state,
  // quests, H, currencies, buildings.
  auto sources = storage::CoreDefaultRecordSources();
  const auto history = sources.end() - 1;
  sources.insert(history, {meta::DayStateDefaultRecordSource(), meta::QuestStorageDefaultRecordSource()});
  // Inserting into the vector has invalidated `history`, so it must not be used from here on.
  sources.push_back(economy::CurrencyDefaultRecordSource());
  sources.push_back(meta::BuildingsStateDefaultRecordSource());
  return sources;
}

// Adds nothing to the interface. A pure virtual method added there would need an implementation
// here before the binding compiles again.
class NoCloudSyncController : public contracts::IDataStorageSyncController {};

// The engine's release of textures nothing holds, behind the switcher's interface.
class EngineUnusedAssetsReleaser : public app::IUnusedAssetsReleaser {
 public:
  explicit EngineUnusedAssetsReleaser(engine::Application& application) : _releaser(application) {}
  void ReleaseUnusedAssets() override { _releaser.Release(); }

 private:
  engine::UnusedAssetsReleaser _releaser;
};

// Interface sounds arrive with the audio feature; until then switching is silent.
class SilentCommonAudioController : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override {}
};
}  // namespace

// The application, the templates and the web requests are dereferenced at once and must be set;
// the event system is optional and stays unbound when null.
void ProjectInstaller(Scope& scope, ProjectContext& project) {
  auto& svc = project.Services();
  // What the engine side owns, borrowed by the scope.
  scope.BindInstance(*svc.application).As<engine::ITimeSource>();
  scope.BindInstance(svc.application->GetScene());
  scope.BindInstance(*svc.templates);
  scope.BindInstance(*svc.web);
  if (svc.events) scope.BindInstance(*svc.events);
  // One shared random source for the run; draws that must repeat seed it first.
  scope.Bind<engine::SharedRandom>().As<engine::IRandomSource>().FromFactory([](Scope&) {
    // The cast keeps the low 32 bits of the tick count, so 4294967301 ticks give the seed 5. The
    // clock is read when the source is first made, so the sequence differs from run to run unless
    // a draw seeds it.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::make_unique<engine::SharedRandom>(static_cast<std::int32_t>(ticks));
  });

  // Collects its listeners by interface: a service bound with one of these interfaces in its As
  // list joins without a change here, as CheckInternetConnection does for pause and focus. Nothing
  // has to ask for the mediator, so NonLazy is what gets it made.
  scope.Bind<app::AmbitEventProjectMediator>()
      .With<engine::Scene, All<app::IOrderUpdatable>, All<app::IUpdatable>, All<app::ILateUpdatable>,
            All<app::IFixedUpdatable>, All<app::IApplicationPauseListener>, All<app::IApplicationFocusListener>,
            All<app::IApplicationQuitListener>>()
      .NonLazy();
  // Gathers the initialisables the same way, among them the clock and the scene switcher, which
  // are bound as ICommonInitializable further down.
  scope.Bind<app::InitializeMediator>()
      .As<app::IInitializeMediator>()
      .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>()
      .NonLazy();
  scope.Bind<app::FiberProjectManager>().As<app::IFiberProjectManager>().With<engine::Scene>();
  engine::Application* application = svc.application;
  // The lambda copies the pointer, not the local `svc`; the application itself has to outlive the
  // scope.
  scope.Bind<EngineUnusedAssetsReleaser>().As<app::IUnusedAssetsReleaser>().FromFactory(
      [application](Scope&) { return std::make_unique<EngineUnusedAssetsReleaser>(*application); });
  scope.Bind<app::CheckInternetConnection>()
      .As<app::ICheckInternetConnection, app::IApplicationPauseListener, app::IApplicationFocusListener>()
      .With<app::IFiberProjectManager, engine::IWebRequests, app::GlobalSettingsData, engine::ITimeSource>();
  // Copied into the factory by value, because the factory runs after this function has returned.
  const std::string content = svc.contentDir;
  scope.Bind<app::AmbitResourceProvider>().As<app::IAmbitResourceProvider>().FromFactory([content](Scope& s) {
    return std::make_unique<app::AmbitResourceProvider>(content, s.Resolve<app::IFiberProjectManager>());
  });
}

void GameSettingsInstaller(Scope& scope, ProjectContext& project) {
  auto& svc = project.Services();
  // The scope owns a copy of the settings taken now, so later changes to Services().settings do
  // not reach the services that resolve GlobalSettingsData.
  scope.BindInstance(std::make_unique<app::GlobalSettingsData>(svc.settings));
  // The save layer: every storage of the project scope loads here and saves on change.
  scope.BindInstance(*svc.prefs);
  scope.Bind<storage::PrefsStorageBehaviour>().As<storage::IDataSaveBehaviour>().With<engine::IKeyValueStore>();
  // The storages, in the order the save layer loads them.
  meta::BindQuestStorage(scope);
  meta::BindDayStateStorage(scope);
  storage::BindGameSettingsStorage(scope);
  storage::BindPlayerInfoStorage(scope);
  storage::BindPlayerProgressStorage(scope);
  storage::BindPlayerPurchaseHistoryStorage(scope);
  shop::BindSpecialOffersStateStorage(scope);
  storage::BindCohortStorage(scope);
  storage::BindGameInfoStorage(scope);
  meta::BindBuildingsStateStorage(scope);
  economy::BindDailyRewardStateStorage(scope);
  storage::BindQuitCoreContextStorage(scope);
  meta::BindMetaHardTutorialStateStorage(scope);
  economy::BindTriggeredRewardStateStorage(scope);
  config::ConditionsDataStorageInstaller(scope);
  economy::BindRewardMemoryStorage(scope);
  config::BindPatchStorage(scope);
  economy::BindInfinitePreBoostStorage(scope);
  economy::BindHealthStateStorage(scope);
  economy::BindSaveRewardStorage(scope);
  events::BindBattlePassStorage(scope);
  economy::BindExtraMovesTokenStorage(scope);
  // Bound by the currencies themselves, after the list.
  economy::BindCurrencyStorage(scope);
  // The remote level records, and the level file readers and sources.
  const auto read = board::LoadLevelInstallersData(svc.contentDir + "/settings/level_installers.json");
  // Without the level sources the game cannot play a level: the start stops here and RunGame
  // reports the file.
  if (!read) throw std::runtime_error("GameSettingsInstaller: " + read.Error().Text());
  // Refers into the local `read`, so it is valid only until this function returns. A factory that
  // runs later has to copy what it needs.
  const board::LevelInstallersData& levels = *read;
  // The remote files are kept in the "remote" folder of the content directory, while the level
  // installers below are given the persistent data path.
  board::RemoteFileDatabaseInstaller(
      scope, board::MakeFileStore(*svc.web, svc.application->MainThread(), svc.settings.CloudStorageUrl(),
                                  svc.contentDir + "/remote"));
  board::RemoteLevelInstaller(scope, levels._levelDataConfig, svc.persistentDataPath);
  board::BindLevelABXController(scope);
  board::GlobalLevelFileInstaller(scope);
  board::GlobalLevelInstaller(scope, levels._levelNamePrefix);
  board::LevelDataProviderInstaller(scope, svc.persistentDataPath);
  // Cloud sync reports its saves here; until it exists nothing is raised.
  scope.Bind<NoCloudSyncController>().As<contracts::IDataStorageSyncController>();
  const std::string defaultsFolder = svc.contentDir + "/defaults";
  // The default records are loaded when this database is made. The storage mediator below takes it
  // and is NonLazy, so that happens while the scope is built, not at the first use of a record.
  scope.Bind<storage::StorageDefautlValueDatabase>().As<storage::IStorageDefautlValueDatabase>().FromFactory(
      [defaultsFolder](Scope&) {
        return std::make_unique<storage::StorageDefautlValueDatabase>(
            storage::LoadStorageDefaults(defaultsFolder, DefaultRecordSources()));
      });
  scope.Bind<storage::SyncModelFactory>().As<storage::ISyncModelFactory>();
  // Takes the same list of storages as the mediator, and the mediator itself, so the sync side
  // works on the storages the save layer has loaded.
  scope.Bind<storage::DataStorageProvider>()
      .As<storage::IDataStorageProvider, storage::ILocalSyncStorage>()
      .With<All<storage::IDataStorage>, storage::IDataStorageMediator, storage::ISyncModelFactory>();
  // Cloud sync hears of every write before it happens.
  scope.Bind<storage::DecoratorSaveHandler>().As<storage::IDecoratorSaveHandler>();
  // Whoever resolves IDataSaveBehaviour gets the decorator, with the preference store's behaviour
  // as `inner`. That covers both mediators, so the writes of plugin storages pass the save handler
  // as well.
  scope.Decorate<storage::IDataSaveBehaviour>([](storage::IDataSaveBehaviour& inner, Scope& s) {
    return std::make_unique<storage::DataStorageSaveDecorator>(inner, s.Resolve<storage::IDecoratorSaveHandler>());
  });
  // Takes each binding that lists IDataStorage, including the clock's storage from
  // GlobalDateTimeInstaller. NonLazy makes it with the scope, without waiting for a service that
  // asks for saved data.
  scope.Bind<storage::DataStorageMediator>()
      .As<storage::IDataStorageMediator>()
      .With<storage::IDataSaveBehaviour, storage::IStorageDefautlValueDatabase, All<storage::IDataStorage>>()
      .NonLazy();
  config::GameDataMonitorInstaller(scope);
}

void GlobalConfigurationInstaller(Scope& scope, ProjectContext& project) {
  auto& svc = project.Services();
  // Carries the read-only side (contentDir), the player's side (persistentDataPath) and the main
  // thread together, for both installers that take it.
  const config::ConfigPaths paths{svc.contentDir, svc.persistentDataPath, &svc.application->MainThread()};
  config::GlobalConfigInstaller(scope, paths);
  config::GlobalCohortInstaller(scope);
  config::LocalAnalyticsInstaller(scope, paths);
  config::BindInstalledApplicationVersion(scope, config::ApplicationVersionProvider::ReadVersionFile(
                                                     svc.contentDir + "/config/application_version.json", "2.0.45"));
  // Sits under the persistent data path, apart from the content folder: a data path of "/data"
  // gives "/data/ContentCache".
  const std::string cacheRoot = svc.persistentDataPath + "/ContentCache";
  scope.Bind<startup::FolderContentPackCache>().As<startup::IContentPackCache>().FromFactory(
      [cacheRoot](Scope&) { return std::make_unique<startup::FolderContentPackCache>(cacheRoot); });
  // In-memory records that pass between scenes.
  storage::BindRunCoreData(scope);
  config::ConditionsVirtualStorageInstaller(scope);
}

// The clock, its saved record and the text helpers. Two bindings must come from elsewhere:
// ILocalization from GlobalPluginInstaller and the initialisation mediator from ProjectInstaller,
// which picks the clock up as an ICommonInitializable.
void GlobalDateTimeInstaller(Scope& scope) {
  scope.Bind<app::DateTimeProvider>()
      .As<app::IDateTimeProvider, app::ICommonInitializable>()
      .With<app::IDateTimeProviderStorage>();
  // Bound under two interfaces: the clock reads and writes its record through the first, and the
  // save layer loads and saves it through the second. Without IDataStorage the record would not be
  // among the mediator's storages.
  scope.Bind<storage::DateTimeProviderStorage>().As<app::IDateTimeProviderStorage, storage::IDataStorage>();
  scope.Bind<app::TimeFormatter>().As<app::ITimeFormatter>().With<contracts::ILocalization>();
  scope.Bind<app::TimeParser>().As<app::ITimeParser>();
  scope.Bind<app::TimeFacade>()
      .As<app::ITimeFacade>()
      .With<app::IDateTimeProvider, app::ITimeFormatter, app::ITimeParser>();
}

void GlobalPluginInstaller(Scope& scope, ProjectContext& project) {
  // Plugin storages have an interface and a mediator of their own, so binding one as
  // IPluginDataStorage does not put it in the main storage list. The save behaviour comes from
  // GameSettingsInstaller.
  scope.Bind<storage::PluginStorageMediator>()
      .As<storage::IPluginStorageMediator>()
      .With<storage::IDataSaveBehaviour, All<storage::IPluginDataStorage>>()
      .NonLazy();
  const std::string folder = project.Services().contentDir + "/localization";
  scope.Bind<services::TextTableLocalization>().As<contracts::ILocalization>().FromFactory(
      [folder](Scope&) { return std::make_unique<services::TextTableLocalization>(folder, "en"); });
}

// Needs the settings copy bound by GameSettingsInstaller and the fiber manager bound by
// ProjectInstaller.
void GlobalLauncherInstaller(Scope& scope) {
  scope.Bind<app::LauncherController>()
      .As<app::ILauncherController>()
      .With<app::GlobalSettingsData, app::IFiberProjectManager>();
}

void SceneLoadingInstaller(Scope& scope, ProjectContext& project) {
  // The curtains live for the whole run, over every scene.
  ui::CurtainsInstaller(scope, project.Services().contentDir);
}

void ContextSwitcherSceneInstaller(Scope& scope, ProjectContext& project) {
  auto& svc = project.Services();
  scope.Bind<SilentCommonAudioController>().As<contracts::ICommonAudioController>();
  app::InstallerRegistry* registry = &project.SceneInstallers();
  // Holds the project by reference and reads its templates and scope when the runner is made, so
  // the project has to outlive this scope. Scenes get the project's scope as their parent.
  scope.Bind<TemplateSceneContextRunner>().As<app::ISceneContextRunner>().FromFactory([&project, registry](Scope&) {
    return std::make_unique<TemplateSceneContextRunner>(*project.Services().templates, project.Scope(), *registry);
  });
  // The scene list and the first scene are copied now; changes to Services() after this call do
  // not reach the switcher.
  auto scenes = svc.scenes;
  // A root that already exists means a direct start in that scene. With the defaults of
  // EngineServices the root is null, so `direct` is false and `first` is Preloader.
  const bool direct = svc.firstSceneRoot != nullptr;
  const auto first = svc.firstScene;
  engine::GameObject* firstRoot = svc.firstSceneRoot;
  // One controller serves as the switcher and as the camera and touch blocker, and
  // ICommonInitializable brings it to the initialisation mediator. Its factory resolves the
  // curtains, the clock and the asset releaser, so the groups that bind them must be installed
  // before it is made.
  scope.Bind<app::GlobalContextSwitcherController>()
      .As<app::IContextSwitcherController, app::ICommonInitializable, app::ICameraBlocker, app::ITouchBlocker>()
      .FromFactory([scenes, direct, first, firstRoot](Scope& s) {
        return std::make_unique<app::GlobalContextSwitcherController>(
            s.Resolve<app::ICurtainsController>(), s.Resolve<contracts::ICommonAudioController>(),
            s.Resolve<app::IFiberProjectManager>(),
            app::ContextSwitcherCtorModel(scenes, false, direct, first, firstRoot), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<engine::Scene>(), s.Resolve<app::ISceneContextRunner>(),
            &s.Resolve<app::IUnusedAssetsReleaser>());
      });
  // The window open settings follow the switcher's next scene.
  ui::GlobalWindowSettingsInstaller(scope, svc.contentDir);
}

}  // namespace composition
