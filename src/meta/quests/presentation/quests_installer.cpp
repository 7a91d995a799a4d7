/*
 * Wires the quest journal into the dependency container: storages, the day database, the quest
 * controllers, views made from templates, the notification toasts and the reward bar. The feature
 * class at the bottom is the way in: it registers view components, adds two storages under their
 * keys and maps installer names to the functions above it. An installer mostly records bindings,
 * and the factory lambdas look up their dependencies when they run, so bindings may refer to ones
 * made further down or by another installer. Resolve marks a dependency the scope has to supply,
 * TryResolve one that may be absent. Content that is missing or unreadable is logged and replaced
 * by an empty database, so the scene still starts.
 */
#include "meta/quests/presentation/quests_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/internet_check.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/rewards.h"
#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/audio/meta_audio.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/presentation/fetchable_task_blocker.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"
#include "meta/quests/presentation/journal/quest_task_mark.h"
#include "meta/quests/presentation/quest_change_controller.h"
#include "meta/quests/presentation/quest_notification.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_conditions.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_cutscene_analytics.h"
#include "meta/quests/quest_patches.h"
#include "meta/quests/quest_storages.h"
#include "meta/quests/quest_task_execution.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "storage/save_layer.h"
#include "storage/storage_installer.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_camera.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace meta {

using engine::di::Scope;

// Binds the storage under its own interface and under the general IDataStorage, then ties its key
// to the struct it holds. The key has to be the one AddStorages registers, which is why both take
// it from DayStateStorage::StorageKey.
void BindDayStateStorage(Scope& scope) {
  scope.Bind<DayStateStorage>().As<IDayStateStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, DayStateStorage::StorageKey, typeid(DayStateData));
}

// Same pairing as for the day state. The key and the typeid have to change together: the
// saved-state view would otherwise take this field for another type.
void BindQuestStorage(Scope& scope) {
  scope.Bind<QuestStorage>().As<IQuestStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, QuestStorage::StorageKey, typeid(QuestStorageData));
}

// One patch is bound under two interfaces, so it is found both as a patch and as a source of a
// patch window.
void QuestPatchesInstaller(Scope& scope) { scope.Bind<Patch2026>().As<config::IPatch, config::IPatchWindowShow>(); }

// The path carries no extension; ".json" is added just for the log texts. It is taken by value and
// moved into the factory, because the factory can run after this call has returned.
void MetaDaySettingsInstaller(Scope& scope, std::string databasePath) {
  // Bound by its concrete type, without an interface, so a consumer has to ask for
  // DaySettingsDatabaseAssets itself. The factory hands back a database on each path: full after a
  // good read, empty when the file is missing or fails to parse.
  scope.Bind<DaySettingsDatabaseAssets>().FromFactory([path = std::move(databasePath)](Scope& s) {
    auto database = std::make_unique<DaySettingsDatabaseAssets>();
    const auto asset = s.Resolve<app::IAmbitResourceProvider>().LoadAsset<app::TextAsset>(path);
    // With the default path a missing file logs "meta/quests/day_settings_database.json: missing",
    // and the story then runs with zero days instead of stopping the scene.
    if (!asset) {
      engine::Log::Error("MetaDaySettingsInstaller: " + path + ".json: missing; the story has no days");
      return database;
    }
    // Parsing yields either a database or an error. The error does not know its file, so InFile
    // adds the name before the text is logged.
    auto read = ReadDaySettingsDatabase(asset->text);
    if (!read) {
      engine::Log::Error("MetaDaySettingsInstaller: " + read.Error().InFile(path + ".json").Text() +
                         "; the story has no days");
      return database;
    }
    *database = std::move(*read);
    return database;
  });
  scope.Bind<BuiltinDaySettingsLoader>().As<contracts::IAssetReferenceLoadController<IDaySettings>>();
  scope.Bind<DaySettingsProvider>().As<IDaySettingsProvider>();
}

// The check for a graph loader happens while this installer runs, so it sees bindings made up to
// that moment. An installer that brings its own loader has to run earlier to be noticed.
void PreloaderDebugConsoleInstaller(Scope& scope) {
  MetaDaySettingsInstaller(scope);
  // The days read their tasks' cutscene graphs as the home scene does.
  if (!scope.HasBinding<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>()) {
    // The step kinds are bound in the same branch as the loader: a scope that already has a loader
    // is left with its own kinds, and neither gets bound twice.
    BindCutsceneStepKinds(scope, HomeSceneCutsceneStepKinds);
    scope.Bind<BuiltinCutsceneGraphLoader>()
        .As<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>, engine::IDisposable>();
  }
}

// QuestChangeInstaller's controller resolves both of these interfaces, and
// QuestCutscenesController resolves the database, so a scope that creates either needs this
// installer too.
void MetaQuestInstaller(Scope& scope) {
  scope.Bind<QuestBuilder>().As<IQuestBuilder>();
  scope.Bind<QuestDatabase>().As<IQuestDatabase>();
}

// The templates argument may be the temporary made from the default, which ends with the call. For
// that reason the factories below copy the template names they need. The root is kept as a
// pointer, so it has to live as long as views can still be requested.
void MetaJournalQuestsInstaller(Scope& scope, engine::GameObject& root, const JournalQuestsTemplates& templates) {
  ui::BindSingleElement<QuestsPanelView>(scope, root, templates._questsPanelView);
  ui::BindSingleElement<QuestsWindowContainerView>(scope, root, templates._questsContainerView);
  scope.Bind<QuestPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IQuestPanel,
          ui::IAfterWindowSwitchListener>()
      .FromFactory([](Scope& s) {
        // Get on the lazy view makes the panel's view at this point, not while installing. The
        // touch controller and the context switcher are optional and arrive as null pointers in a
        // scope without them.
        return std::make_unique<QuestPanel>(
            s.Resolve<ui::LazyView<QuestsPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IQuestDataProvider>(),
            s.Resolve<IQuestComplitedProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<config::IContentLimitDataProvider>(), s.Resolve<IQuestController>(),
            s.TryResolve<ITouchController>(), s.TryResolve<app::IContextSwitcherController>());
      });
  scope.Bind<QuestItemViewDataModelFactory>().As<IQuestItemViewDataModelFactory>();
  // Unlike the dependencies inside the factories, the library is resolved during installation, so
  // it has to be bound before this installer runs. The view makers below hold the pointer and can
  // be called long afterwards.
  auto* library = &scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject* parent = &root;
  scope.Bind<QuestItemViewFactory>().As<IQuestItemViewFactory>().FromFactory(
      [library, parent, name = templates._questItemTaskView, adName = templates._questItemAdView](Scope& s) {
        // Each item gets a view of its own; the pool keeps them for the scene's life.
        auto views = [library, parent, name]() -> QuestItemTaskView* {
          // A template that cannot be built raises TemplateError. It is logged and turned into a
          // null view, so one broken item does not unwind through the code that fills the list;
          // the caller has to accept null. Exceptions of other types still pass through.
          try {
            return &ui::InstantiateTemplateView<QuestItemTaskView>(*library, name, *parent);
          } catch (const engine::TemplateError& error) {
            engine::Log::Error(std::string("QuestItemViewFactory: ") + error.what());
            return nullptr;
          }
        };
        // The same contract as the task view maker, with the ad template. The return type is
        // spelled out because one path returns a typed pointer and another nullptr, and the
        // compiler could not deduce a common type from them.
        auto adViews = [library, parent, adName]() -> QuestItemAdView* {
          try {
            return &ui::InstantiateTemplateView<QuestItemAdView>(*library, adName, *parent);
          } catch (const engine::TemplateError& error) {
            engine::Log::Error(std::string("QuestItemViewFactory: ") + error.what());
            return nullptr;
          }
        };
        // Both view makers go in as callables, so creating the factory creates no item views. The
        // atlas controller, reward animator, reward target, touch blocker and task blocker may be
        // null; the remaining lookups are required.
        return std::make_unique<QuestItemViewFactory>(
            views, s.Resolve<contracts::ILocalization>(), s.TryResolve<contracts::IFetchablesAtlasedController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<app::IFiberManager>(),
            s.TryResolve<economy::IRewardItemAnimator>(), s.TryResolve<economy::IRewardItemTargetController>(),
            s.TryResolve<ui::IScreenTouchBlocker>(), s.Resolve<IQuestProgressBarBehaviour>(),
            s.Resolve<contracts::ICommonAudioController>(), adViews, s.TryResolve<contracts::IFetchableTaskBlocker>(),
            MakeQuestTaskCompliteViewFactory(*library, *parent));
      });
  scope.Bind<QuestListController>().As<IQuestListController>();
  scope.Bind<QuestDataProvider>().As<IQuestDataProvider>();
  // This controller owns the OnDayFinish event that QuestDayFinishEvent gives out. It is also
  // bound as an ordered initializable, so its start takes its turn among the scene's others.
  scope.Bind<QuestController>().As<IQuestController, app::IOrderedInitializable>();
  scope.Bind<QuestWindowContainer>().As<IQuestWindowContainer, IWindowContainer>();
  scope.Bind<QuestCutscenesController>()
      .As<IQuestCutscenesController, IBuildingStorageSwitchTrigger, contracts::ICutsceneAnalyticsEventSender>()
      .FromFactory([](Scope& s) {
        // IQuestNotification is required here, so the scope also needs
        // MetaQuestNotificationInstaller. The tutorial config and the storage transactions may be
        // null. The windows are passed as a group through ResolveAll rather than one by one.
        return std::make_unique<QuestCutscenesController>(
            s.Resolve<contracts::ICutscenesController>(), s.Resolve<ui::IUiController>(), s.Resolve<IDayStateStorage>(),
            s.Resolve<IQuestDatabase>(), s.Resolve<IDaySettingsProvider>(), s.Resolve<IQuestNotification>(),
            s.Resolve<storage::IPlayerProgressStorage>(), s.TryResolve<IHardTutorialConfigProvider>(),
            s.Resolve<app::IFiberManager>(), s.TryResolve<storage::IStorageTransactions>(),
            s.ResolveAll<ui::IWindow>());
      });
  scope.Bind<QuestProgressBarBehaviour>().As<IQuestProgressBarBehaviour, ui::IAfterWindowSwitchListener>();
  scope.Bind<QuestComplitedProvider>().As<IQuestComplitedProvider>();
  scope.Bind<QuestItemTaskExecutor>().As<IQuestItemTaskExecutor>();
  scope.Bind<QuestItemAdExecutor>().As<IQuestItemAdExecutor>();
  scope.Bind<QuestAdShowController>().As<IQuestAdShowController, app::IApplicationFocusListener>().FromFactory(
      [](Scope& s) {
        // A service that plays offline is offered without the internet.
        auto* ads = s.TryResolve<engine::IAdsService>();
        // With no ads service, or one that needs the network, the connection check is resolved and
        // must be bound. With a service whose NeedsNetwork is false the pointer is null and the
        // check is not looked up at all. The choice is made once, when the controller is created.
        auto* internet = !ads || ads->NeedsNetwork() ? &s.Resolve<app::ICheckInternetConnection>() : nullptr;
        return std::make_unique<QuestAdShowController>(
            s.Resolve<IQuestItemViewFactory>(), s.Resolve<economy::IRewardedVideoController>(),
            s.Resolve<IQuestListController>(), s.Resolve<IQuestItemAdViewModelFactory>(),
            s.Resolve<IQuestItemStorage>(), s.Resolve<economy::IRewardedVideoStorage>(),
            s.Resolve<economy::IRewardedViedeoDataProvider>(), internet);
      });
  scope.Bind<QuestTaskShowController>().As<IQuestTaskShowController>();
  scope.Bind<QuestItemStorage>().As<IQuestItemStorage>();
  scope.Bind<QuestItemAdViewModelFactory>().As<IQuestItemAdViewModelFactory>();
  scope.Bind<FetchableTaskBlocker>()
      .As<contracts::IFetchableTaskBlocker, contracts::IWindowLoadBundleAnalyticReporter, engine::IDisposable>();
  // Listening before the first cutscene of the scene.
  scope.Bind<MetaCutscenesAnalyticsHandler>().AsSelf().NonLazy();
}

// This installer has no name in the registry below, so a scope gets the controller through a
// direct call.
void QuestChangeInstaller(Scope& scope) {
  scope.Bind<QuestChangeController>().As<IQuestChangeController>().FromFactory([](Scope& s) {
    // The reward bar controller comes from MetaJournalRewardInstaller, and the builder and
    // database from MetaQuestInstaller. Storage transactions are the one optional dependency here.
    return std::make_unique<QuestChangeController>(
        s.Resolve<IDayStateStorage>(), s.Resolve<IQuestStorage>(), s.Resolve<IDaySettingsProvider>(),
        s.Resolve<IQuestBuilder>(), s.Resolve<IQuestDatabase>(), s.Resolve<IRewardProgressBarController>(),
        s.Resolve<IProxyBuildingStateStorage>(), s.Resolve<IBuildingGarbageViewStorage>(),
        s.Resolve<IMaskedZoneController>(), s.Resolve<app::IFiberManager>(),
        s.Resolve<ITemporaryBuildingStateStorage>(), s.TryResolve<storage::IStorageTransactions>());
  });
}

void MetaQuestNotificationInstaller(Scope& scope, engine::GameObject& root, std::string canvasTemplate,
                                    std::string itemTemplate) {
  // The canvas name is used up at once, while the item name moves on into the factory below.
  ui::BindSingleElement<QuestNotificationView>(scope, root, std::move(canvasTemplate));
  scope.Bind<QuestNotificationCanvas>().As<IQuestNotificationCanvas>();
  scope.Bind<QuestNotificationController>().As<IQuestNotification, engine::IDisposable>();
  // The scene is captured instead of the root, because toasts are created in the scene and not
  // under a given parent object. It has to outlive the view factory.
  engine::Scene* scene = &root.GetScene();
  scope.Bind<QuestNotificationItemViewFactory>().As<IQuestNotificationItemViewFactory>().FromFactory(
      [scene, item = std::move(itemTemplate)](Scope& s) {
        // The atlas controller is required for toasts, whereas the journal's item factory accepts
        // a scope without one. The item name is passed as a copy, so the factory lambda stays
        // usable.
        return std::make_unique<QuestNotificationItemViewFactory>(s.Resolve<contracts::ILocalization>(),
                                                                  s.Resolve<contracts::IFetchablesAtlasedController>(),
                                                                  s.Resolve<engine::TemplateLibrary>(), *scene, item);
      });
}

// The controller bound here is required by QuestChangeController, so a scope that moves players
// between quests needs this installer even if its bar is not on screen.
void MetaJournalRewardInstaller(Scope& scope, engine::GameObject& root, std::string templatesPath) {
  scope.Bind<RewardProgressBoxItemBlueprintsDatabaseAssets>()
      .As<IRewardProgressBoxItemBlueprintsDatabase>()
      .FromFactory([path = std::move(templatesPath)](Scope& s) {
        const auto asset = s.Resolve<app::IAmbitResourceProvider>().LoadAsset<app::TextAsset>(path);
        // A missing file is turned into the same kind of error as a failed parse, so a single
        // branch below handles both. The Result type is written out because both arms of the
        // conditional need a common type.
        auto read = asset ? ReadRewardProgressBoxTemplates(asset->text)
                          : engine::Result<RewardProgressBoxItemBlueprintsDatabaseAssets>(
                                engine::LoadError::At({}, "no such file in the content"));
        if (!read) {
          engine::Log::Error("MetaJournalRewardInstaller: " + read.Error().InFile(path + ".json").Text() +
                             "; the day's bar has no boxes");
          // The empty list keeps the binding resolvable: the box factory still gets a database,
          // just one without templates.
          return std::make_unique<RewardProgressBoxItemBlueprintsDatabaseAssets>(std::vector<std::string>{});
        }
        return std::make_unique<RewardProgressBoxItemBlueprintsDatabaseAssets>(std::move(*read));
      });
  scope.Bind<RewardProgressBarController>().As<IRewardProgressBarController, engine::IDisposable>();
  scope.Bind<ui::RewardProgressBarFactory>().As<ui::IRewardProgressBarFactory>();
  scope.Bind<RewardProgressBarProxy>().As<ui::IRewardProgressBar, IRewardProgressBarProxy>();
  scope.Bind<RewardProgressBarBuilder>().As<IRewardProgressBarBuilder>();
  // The view factory is looked up by its concrete type and is bound a few lines further down. That
  // order works because the lookup waits until this lambda runs.
  scope.Bind<RewardProgressBoxFactory>().As<IRewardProgressBoxFactory>().FromFactory([](Scope& s) {
    return std::make_unique<RewardProgressBoxFactory>(s.Resolve<IRewardProgressBoxItemBlueprintsDatabase>(),
                                                      s.Resolve<RewardProgressBoxItemViewFactory>(),
                                                      s.Resolve<app::IFiberManager>());
  });
  engine::Scene* scene = &root.GetScene();
  scope.Bind<RewardProgressBoxItemViewFactory>().FromFactory([scene](Scope& s) {
    return std::make_unique<RewardProgressBoxItemViewFactory>(s.Resolve<engine::TemplateLibrary>(), *scene);
  });
}

// Returns a reference into the quest controller, so it is valid as long as that controller lives.
// The scope has to offer IQuestController, which MetaJournalQuestsInstaller binds.
engine::Event<>& QuestDayFinishEvent(Scope& scope) { return scope.Resolve<IQuestController>().OnDayFinish; }

// These registrations go into the template library, the same type the view factories above use to
// build toasts, reward boxes and journal items.
void QuestsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterQuestNotificationComponents(templates);
  RegisterRewardProgressBoxComponents(templates);
  RegisterJournalComponents(templates);
}

void QuestsFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // Each callback binds the storage together with the source of its default record in the same
  // scope, so a new storage entry needs both steps.
  storages.Add(QuestStorage::StorageKey, [](Scope& scope) {
    BindQuestStorage(scope);
    storage::BindDefaultRecordSource(scope, QuestStorageDefaultRecordSource());
  });
  storages.Add(DayStateStorage::StorageKey, [](Scope& scope) {
    BindDayStateStorage(scope);
    storage::BindDefaultRecordSource(scope, DayStateDefaultRecordSource());
  });
}

// The strings are the names by which scenes ask for installers, so renaming one breaks the scenes
// that use it. The lambdas adapt differing signatures to one shape: they drop the root where it is
// not needed and let default arguments apply, which a plain function pointer would lose.
// MetaDaySettingsInstaller(s), for instance, takes the default database path.
void QuestsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("MetaDaySettingsInstaller", [](Scope& s, engine::GameObject&) { MetaDaySettingsInstaller(s); });
  registry.Register("PreloaderDebugConsoleInstaller",
                    [](Scope& s, engine::GameObject&) { PreloaderDebugConsoleInstaller(s); });
  registry.Register("MetaQuestInstaller", [](Scope& s, engine::GameObject&) { MetaQuestInstaller(s); });
  registry.Register("MetaJournalQuestsInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaJournalQuestsInstaller(s, root); });
  registry.Register("MetaJournalInstaller", [](Scope& s, engine::GameObject& root) { MetaJournalInstaller(s, root); });
  registry.Register("MetaJournalMailInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaJournalMailInstaller(s, root); });
  registry.Register("MetaJournalFoodgramInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaJournalFoodgramInstaller(s, root); });
  registry.Register("MetaQuestNotificationInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaQuestNotificationInstaller(s, root); });
  registry.Register("MetaJournalRewardInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaJournalRewardInstaller(s, root); });
  // The function is handed over, not the event, so this line resolves no quest controller itself.
  // IQuestController has to be available by the time the function is called.
  registry.Register("MetaHealthInstaller", [](Scope& s, engine::GameObject&) {
    economy::MetaHealthControllerInstaller(s, QuestDayFinishEvent);
  });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { QuestConditionsInstaller(s); });
  // The registered name is shorter than the function's: a scene asks for "PatchInstaller" and gets
  // QuestPatchesInstaller.
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { QuestPatchesInstaller(s); });
}

}  // namespace meta
