/*
 * Binds the analytics services: the shared back ends, mediator, helpers and trackers for the whole
 * game, and further sets of trackers for the home, preloader, story level and chest event scenes.
 * The installers just describe the objects; the factories run later, so they keep copies of the
 * settings and paths they need. Services that a scene may lack are looked up with TryResolve and
 * passed on as pointers that can be null. The order of the bindings matters where trackers share a
 * trigger or an initialisation list.
 */
#include "services/analytics/analytics_installer.h"

#include <memory>

#include "app/event_kinds.h"
#include "app/feature_installer.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/boosters/preboost.h"
#include "board/boosters/take_preboost_virtual_storage.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/level_reward.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/remote_levels.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/outcome/buy_moves.h"
#include "board/ports/settings_window.h"
#include "board/sequences/level_finish.h"
#include "board/tools/tool_behaviour.h"
#include "config/config_chain.h"
#include "config/patches/patch_installer.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/daily/daily_rewards.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/lives/health.h"
#include "economy/lives/health_state_storage.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/rewards/rewards.h"
#include "engine/analytics/attribution.h"
#include "engine/analytics/crash_reports.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/storage/key_value_store.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/camera/meta_camera.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/flow/presentation/settings_window.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_controller.h"
#include "meta/triggers/trigger_scenes.h"
#include "services/analytics/analytics_backends.h"
#include "services/analytics/analytics_controller.h"
#include "services/analytics/analytics_mediator.h"
#include "services/analytics/coin_spend_analytics.h"
#include "services/analytics/debug_analytics.h"
#include "services/analytics/home_trackers.h"
#include "services/analytics/level_analytics_helper.h"
#include "services/analytics/local_analytics.h"
#include "services/analytics/network_trackers.h"
#include "services/analytics/purchase_analytics.h"
#include "services/analytics/resource_analytics.h"
#include "services/analytics/scene_trackers.h"
#include "services/analytics/show_offer_storage.h"
#include "services/analytics/story_level_trackers.h"
#include "services/cloud_sync/data_sync.h"
#include "services/cloud_sync/login.h"
#include "services/cloud_sync/sync_state.h"
#include "services/localization/language_select.h"
#include "services/notifications/notifications.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/combine_offers/combine_offers_analytics.h"
#include "shop/shop_analytics.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "startup/content/loader_windows.h"
#include "startup/content/remote_fetchables_config.h"
#include "startup/preloader/preloader.h"
#include "startup/preloader/preloader_view.h"
#include "storage/cohort_storage.h"
#include "storage/player_records.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace services {

using engine::di::Scope;

void CommonAnalyticsInstaller(Scope& scope, const std::string& contentDir, const std::string& persistentDataPath,
                              bool isDebug) {
  // A missing file already gives the defaults without an error, so an error here means that the
  // file is there but does not read. The game goes on with the defaults, which name no collector,
  // so events then go to the local log but not to a collector.
  auto read = AnalyticsSettings::Load(contentDir + "/" + kAnalyticsSettingsFile);
  if (!read) engine::Log::Error("CommonAnalyticsInstaller: " + read.Error().Text() + "; the defaults hold");
  const AnalyticsSettings settings = read.ValueOr(AnalyticsSettings{});

  if (isDebug) {
    // The path is captured by copy, because the parameter is a reference that may be gone when the
    // factory runs.
    scope.Bind<DebugAnaltyticController>().As<IDebugAnaltyticController>().FromFactory([persistentDataPath](Scope& s) {
      return std::make_unique<DebugAnaltyticController>(s.Resolve<engine::IKeyValueStore>(), persistentDataPath);
    });
    // Bound under the same interface as the other back ends, so the mediator takes it in without
    // any special case.
    scope.Bind<DebugAnaltyticWrapper>().As<contracts::IAnalyticsWrapper>();
  }
  // The path and size limit are fixed now and kept in the factory. The log does not create
  // folders, so the data folder has to exist before the first line is written.
  scope.Bind<LocalAnalyticsLog>().As<contracts::IAnalyticsWrapper>().FromFactory(
      [file = persistentDataPath + "/" + LocalAnalyticsLog::FileName, max = settings.localLogMaxBytes](Scope&) {
        return std::make_unique<LocalAnalyticsLog>(file, max);
      });
  scope.Bind<CollectorAnalyticsWrapper>().As<contracts::IAnalyticsWrapper>().FromFactory(
      [settings, queue = persistentDataPath + "/" + CollectorAnalyticsWrapper::QueueFileName](Scope& s) {
        // The collector is the service whose id it is: its rows carry it from the session's
        // start, before the holder has asked for it.
        std::string deviceId;
        // The callback writes to a local variable, so the provider has to answer before
        // GetDeviceId returns. The id is handed to the wrapper once, at its creation, and is not
        // asked for again.
        s.Resolve<contracts::IDeviceIdProvider>().GetDeviceId(
            [&deviceId](const contracts::DeviceIdCallbackModel& answer) {
              // On an error the id stays empty, and the rows then carry an empty device_id; the
              // back end is created all the same.
              if (answer.Error.empty()) deviceId = answer.DeviceId;
            });
        return std::make_unique<CollectorAnalyticsWrapper>(settings, queue, deviceId);
      });
  // The mediator is given the wrappers bound to IAnalyticsWrapper as a list, so a new back end
  // needs just another binding to that interface in this scope.
  scope.Bind<CommonAnalyticsMediator>().As<contracts::IAnalyticsMediator>().FromFactory(
      [](Scope& s) { return std::make_unique<CommonAnalyticsMediator>(s.ResolveOwn<contracts::IAnalyticsWrapper>()); });
  std::vector<economy::ECurrencyType> balanceCurrency;
  // Turns the currency names of the settings into enum values once, in the order of the file. With
  // A, X and B, where X is unknown, the result is A and B and one logged error, so a mistyped name
  // costs its own balance and not the others. A name listed twice is added twice.
  for (const auto& name : settings.balanceCurrency) {
    bool known = false;
    for (const auto& entry : economy::AllCurrencyTypes)
      if (entry.Name == name) {
        balanceCurrency.push_back(entry.Type);
        known = true;
      }
    if (!known)
      engine::Log::Error("CommonAnalyticsInstaller: " + std::string(kAnalyticsSettingsFile) +
                         ": balanceCurrency: unknown currency '" + name + "' skipped");
  }
  // The currency and offer storages may be missing from the scope, in which case the helper gets
  // null for them; the player's progress and the cohort have to be bound.
  scope.Bind<CommonAnalyticsHelper>().As<contracts::ICommonAnalyticsHelper>().FromFactory([balanceCurrency](Scope& s) {
    auto helper = std::make_unique<CommonAnalyticsHelper>(
        s.Resolve<storage::IPlayerProgressStorage>(), s.Resolve<storage::ICohortStorage>(),
        s.TryResolve<economy::ICurrencyStorage>(), s.TryResolve<contracts::IShowOfferStorage>(),
        CommonAnalyticsConfig(balanceCurrency));
    helper->SetLivesSources(s.TryResolve<economy::IHealthStateStorage>(), s.TryResolve<app::IDateTimeProvider>());
    // Looked up at each call instead of once, so a provider that can be resolved only after the
    // helper exists is still found. The lambda keeps a reference to the scope, so the scope has to
    // outlive the helper.
    helper->SetLevelNameSource([&s] { return s.TryResolve<board::IMainStoryLevelNameProvider>(); });
    return helper;
  });
  // The controller below takes its kept crash reports from this store and removes each from it
  // after sending.
  scope.Bind<engine::FolderCrashReportStore>().As<engine::ICrashReportStore>().FromFactory(
      [folder = persistentDataPath + "/" + kCrashReportsFolder](Scope&) {
        return std::make_unique<engine::FolderCrashReportStore>(folder);
      });
  const AnalyticsControllerConfig controllerConfig{settings.enableLocationTracking, settings.reportExceptions,
                                                   settings.reportErrors, settings.reportCrashes};
  // Keep this ahead of the notifications' tracker and the device id holder, which are bound to
  // ICommonInitializable further down: the binding order puts the session's start before their
  // initialisation.
  scope.Bind<AnalyticsController>().As<app::ICommonInitializable, app::IApplicationPauseListener>().FromFactory(
      [controllerConfig](Scope& s) {
        return std::make_unique<AnalyticsController>(s.Resolve<contracts::IAnalyticsMediator>(), controllerConfig,
                                                     s.Resolve<engine::ICrashReportStore>());
      });
  // The local service stands for the hosted one that would assign the id.
  scope.Bind<LocalDeviceIdProvider>().As<contracts::IDeviceIdProvider>().FromFactory(
      [](Scope& s) { return std::make_unique<LocalDeviceIdProvider>(s.Resolve<engine::IKeyValueStore>()); });
  // Asked for by the factory in BindAttributionInitializationController, not by anything in this
  // function.
  scope.Bind<engine::LocalAttributionService>().As<engine::IAttributionService>();
  CommonTrackersInstaller(scope);
  // Initialised after the session's start and the notifications' tracker.
  scope.Bind<AnalyticsDeviceIdHolder>().As<contracts::IAnalyticsDeviceIdHolder, app::ICommonInitializable>();
}

// The controller's factory resolves the device id provider and the attribution service, which
// CommonAnalyticsInstaller binds, so that installer has to have run by the time the controller is
// created. The settings file is read again here, because the two functions share no state.
void BindAttributionInitializationController(Scope& scope, const std::string& contentDir) {
  // CommonAnalyticsInstaller reports a settings file that does not read; the default key holds.
  const std::string key = AnalyticsSettings::Load(contentDir + "/" + kAnalyticsSettingsFile)
                              .ValueOr(AnalyticsSettings{})
                              .attributionDeveloperKey;
  // The key is copied into the factory, so the settings object can go once this function returns.
  scope.Bind<AttributionInitializationController>().As<app::ICommonInitializable>().FromFactory([key](Scope& s) {
    return std::make_unique<AttributionInitializationController>(s.Resolve<contracts::IDeviceIdProvider>(),
                                                                 s.Resolve<engine::IAttributionService>(), key);
  });
}

void CommonTrackersInstaller(Scope& scope) {
  scope.Bind<RecieptGPAParser>().As<IRecieptGPAParser>();
  // Bound under its own class as well as its interface, because CommonSceneAnalyticsInstaller
  // checks for the class itself.
  scope.Bind<CommonIAPAnalyticsHelper>()
      .As<ICommonIAPAnalyticsHelper, CommonIAPAnalyticsHelper, ui::IAfterWindowSwitchListener>();
  scope.Bind<NotificationAnalyticsTracker>()
      .As<app::ICommonInitializable, app::IApplicationPauseListener, engine::IDisposable>();
  // These three are bound as IDisposable alone, so no other object would ask for them by a service
  // interface. NonLazy has them created anyway, which they need in order to track anything.
  scope.Bind<SceneChangeAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<PreloaderLoadConfigsAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<CommonLoadBundleAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
}

void CommonSceneAnalyticsInstaller(Scope& scope) {
  scope.Bind<shop::ShopAnalyticsHelper>().As<contracts::IShopAnalyticsHelper, shop::ShopAnalyticsHelper>();
  // The link is bound just where the purchase helper of CommonTrackersInstaller can already be
  // found, so the common trackers have to be installed before this call. Otherwise the link is
  // left out without a message, and the shop helper works alone.
  if (scope.HasBinding<CommonIAPAnalyticsHelper>())
    scope.Bind<ShopAnalyticsSceneLink>().As<engine::IDisposable>().NonLazy();
}

void BindMetaUIWindowTracker(Scope& scope) { scope.Bind<MetaUIWindowTracker>().As<ui::IBeforeWindowSwitchListener>(); }

// The home scene's rows, in the order their reports share a trigger; the events' rows
// (the money box's report) take their slots among them.
void MetaAnalyticsInstaller(Scope& scope, engine::GameObject&) {
  scope.Bind<MetaRewardTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<MetaQuestTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<shop::MetaSpecialOfferEventTracker>().As<engine::IDisposable>().NonLazy();
  // Binds the event rows registered to follow the tracker bound just above. The name is plain text
  // that the compiler does not tie to the class, so renaming the tracker means changing it here
  // and where the rows are registered.
  for (const auto* row : app::HomeAnalyticsRowsAfter("MetaSpecialOfferEventTracker")) row->bind(scope);
  // Quiet while the chest event reports the spends and purchases as its own.
  scope.Bind<MetaCoinSpendTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The currency storage and the spend tracker are required. The report condition is null in
        // a scope that does not bind it, so the tracker has to work without one.
        return std::make_unique<MetaCoinSpendTracker>(s.Resolve<economy::ICurrencyStorage>(),
                                                      s.Resolve<ICoinSpendTracker>(),
                                                      s.TryResolve<contracts::IEventChestAnalyticsReportCondition>());
      })
      .NonLazy();
  // The tracker above resolves this service although it is bound first. That works because its
  // factory runs after the installer has finished, not at the moment of binding.
  scope.Bind<CoinSpendTracker>().As<ICoinSpendTracker>();
  scope.Bind<MetaIAPTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Built like the coin tracker: the purchase tracker bound right below is required, the
        // report condition may be null.
        return std::make_unique<MetaIAPTracker>(s.Resolve<shop::IIAPController>(), s.Resolve<ICommonIAPTracker>(),
                                                s.TryResolve<contracts::IEventChestAnalyticsReportCondition>());
      })
      .NonLazy();
  scope.Bind<CommonIAPTracker>().As<ICommonIAPTracker, engine::IDisposable>();
  scope.Bind<MetaMinimizeTracker>().As<app::IApplicationFocusListener>();
  // The social and the connection trackers are bound by two calls here, and not through
  // NetworkTrackersInstaller, so that the two settings trackers keep their slots between them.
  BindSocialTrackers(scope);
  scope.Bind<MetaSettingsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<MetaLanguageSettingsTracker>().As<engine::IDisposable>().NonLazy();
  BindDownloadAndConnectionTrackers(scope);
  BindMetaUIWindowTracker(scope);
  scope.Bind<MetaUIClickTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<MetaStartLoadLvlCoreTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<MetaUIViewTracker>().As<engine::IDisposable>().NonLazy();
}

void PreloaderAnalyticsInstaller(Scope& scope, engine::GameObject&) {
  scope.Bind<PreloaderButtonPlayAnalyticsTracker>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The tracker takes the view itself and not its lazy wrapper, so a factory is needed to
        // call Get at the moment the tracker is created.
        return std::make_unique<PreloaderButtonPlayAnalyticsTracker>(
            s.Resolve<ui::LazyView<startup::PreloaderView>>().Get(), s.Resolve<contracts::IAnalyticsMediator>());
      })
      .NonLazy();
  // No other row has to come between the social and the connection trackers in this scene, so the
  // combined installer serves.
  NetworkTrackersInstaller(scope);
  scope.Bind<PreloaderLanguageSelectTracker>().As<engine::IDisposable>().NonLazy();
}

void BindSocialTrackers(Scope& scope) {
  scope.Bind<SocialConnectAnalyticsTracker>().As<ui::IAfterWindowSwitchListener, engine::IDisposable>().NonLazy();
  scope.Bind<SocialSaveRewriteAnalitycsTracker>().As<engine::IDisposable>().NonLazy();
}

void BindDownloadAndConnectionTrackers(Scope& scope) {
  scope.Bind<CommonWindowLoadBundleAnalyticTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<WindowNoInternetAnalyticTracker>()
      .As<contracts::IConnectionLostAnalyticsTracker, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .NonLazy();
}

void NetworkTrackersInstaller(Scope& scope) {
  BindSocialTrackers(scope);
  BindDownloadAndConnectionTrackers(scope);
}

void AddShowOfferStorage(app::StorageList& storages) {
  // The function is handed to the list and run later with the scope to bind in.
  // CommonAnalyticsHelper looks this storage up with TryResolve, so a game without the entry still
  // gets its common parameters.
  storages.Add(ShowOfferStorage::StorageKey, [](Scope& scope) {
    scope.Bind<ShowOfferStorage>().As<contracts::IShowOfferStorage, storage::IDataStorage>();
    // The same key names the list entry and the field type; if the two differed, the saved record
    // would not be matched with ShowOfferCountDataList.
    config::BindGameDataFieldType(scope, ShowOfferStorage::StorageKey, typeid(ShowOfferCountDataList));
  });
}

// Binds the helpers shared by the story and chest event levels. The core type is kept in the
// factory and tells the level helper which kind of level it reports on; withBooster decides
// whether the booster helper is bound here or left to the caller.
void BindLevelAnalyticsHelpers(Scope& scope, board::ECoreType coreType, bool withBooster) {
  scope.Bind<LevelAnalyticsHelper>()
      .As<contracts::ILevelAnalyticsHelper, board::ILevelLoadingEnd, app::IUpdatable, engine::IDisposable>()
      .FromFactory([coreType](Scope& s) {
        // The services in this list have to be bound in the level scene. They are given by
        // position, so their order must follow that of LevelAnalyticsSources. The sources assigned
        // after it are optional and stay null where the scene has no such feature.
        LevelAnalyticsSources sources{
            s.Resolve<board::ILevelGoalModel>(),        s.Resolve<board::IToolController>(),
            s.Resolve<board::IBuyMovesController>(),    s.Resolve<board::ILevelModel>(),
            s.Resolve<board::ILevelFinishController>(), s.Resolve<storage::IPlayerProgressStorage>(),
            s.Resolve<board::ILevelContextProvider>(),  s.Resolve<IResourcePriceAnalyticsHelper>()};
        sources.healthController = s.TryResolve<economy::IHealthController>();
        sources.infinityBoostersVirtualStorage = s.TryResolve<economy::IPreBoostsVirtualStorage>();
        sources.infiniteBoosterTimeProvider = s.TryResolve<economy::IInfiniteBoosterTimeProvider>();
        sources.remoteAbxLevelsStorage = s.TryResolve<board::IRemoteABXLevelsStorage>();
        sources.extraMovesTokenController = s.TryResolve<economy::IExtraMovesTokenController>();
        sources.winStreakBonuses = s.TryResolve<IWinStreakStartBonuses>();
        sources.levelLoadingListeners = s.ResolveOwn<contracts::IAnalyticsLevelLoadingListener>();
        return std::make_unique<LevelAnalyticsHelper>(sources, coreType);
      })
      .NonLazy();
  // Both the level helper above and the spending helper below resolve this service, so a scene
  // that calls this function needs the tool and preboost converters. The exchange data may be
  // missing.
  scope.Bind<ResourcePriceAnalyticsHelper>().As<IResourcePriceAnalyticsHelper>().FromFactory([](Scope& s) {
    return std::make_unique<ResourcePriceAnalyticsHelper>(s.TryResolve<economy::ICurrencyExchangerDataProvider>(),
                                                          s.Resolve<board::IToolCurrencyConverter>(),
                                                          s.Resolve<board::IPreboostCurrencyConverter>());
  });
  // Without NonLazy, so it is created when something asks for it. Preboosts, infinite boosters and
  // extra-moves tokens may be absent from the scene; the tools, the currency storage and the tool
  // converter may not.
  scope.Bind<SpendResourcesAnalyticsHelper>().As<ISpendResourcesAnalyticsHelper, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        return std::make_unique<SpendResourcesAnalyticsHelper>(
            s.TryResolve<board::IPreboostController>(), s.Resolve<IResourcePriceAnalyticsHelper>(),
            s.Resolve<board::IToolController>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<board::IToolCurrencyConverter>(), s.TryResolve<economy::IInfiniteBoosterTimeProvider>(),
            s.TryResolve<economy::IExtraMovesTokenController>());
      });
  if (withBooster) BindBoosterAnalyticsHelper(scope);
}

void BindBoosterAnalyticsHelper(Scope& scope) {
  // The factory is there to pass null where the scene has no storage of taken preboosts.
  scope.Bind<BoosterAnalyticsHelper>().As<IBoosterAnalyticsHelper>().FromFactory([](Scope& s) {
    return std::make_unique<BoosterAnalyticsHelper>(s.TryResolve<board::ITakePreboostVirtualStorage>());
  });
}

void CoreEventChestAnalyticsInstaller(Scope& scope, engine::GameObject&) {
  // The booster helper is switched off in this call because it is bound separately two lines
  // below, after the connection tracker; leaving it on would bind the helper twice.
  BindLevelAnalyticsHelpers(scope, board::ECoreType::Sandbox, /*withBooster=*/false);
  BindWindowNoInternetTracker(scope);
  BindBoosterAnalyticsHelper(scope);
  scope.Bind<CoreSettingsTracker>().As<engine::IDisposable>().NonLazy();
}

void CoreStoryAnalyticsInstaller(Scope& scope, engine::GameObject&) {
  // Unlike in the chest event installer, the booster helper has no call of its own here:
  // withBooster is left at its declared default, which settles whether it is bound.
  BindLevelAnalyticsHelpers(scope, board::ECoreType::Story);
  scope.Bind<CoreSettingsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<StoryTakePreboostAnalyticsTracker>().As<ui::IAfterWindowSwitchListener>();
  scope.Bind<StoryLevelStartAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<StoryLevelFinishAnalyticsTracker>()
      .As<app::IApplicationPauseListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The coins reward provider may be null. The resource helper is also passed as a pointer
        // but is required: it is resolved as a reference, from the last binding of this function,
        // and its address is taken. The event progress helpers come as a list, so events can add
        // theirs without a change here.
        return std::make_unique<StoryLevelFinishAnalyticsTracker>(
            s.Resolve<board::ILevelFinishController>(), s.Resolve<contracts::IAnalyticsMediator>(),
            s.Resolve<contracts::ILevelAnalyticsHelper>(), s.Resolve<board::ILevelGoalModel>(),
            s.Resolve<board::ILevelModel>(), s.Resolve<contracts::ICommonAnalyticsHelper>(),
            s.TryResolve<board::ICoinsRewardProvider>(), &s.Resolve<IResourceAnalyticsHelper>(),
            s.ResolveAll<contracts::IEventProgressAnalyticsHelper>());
      })
      .NonLazy();
  scope.Bind<StoryLevelContinueAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<StorySpendResourcesAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<CoreIAPTracker>().As<engine::IDisposable>().NonLazy();
  // Bound here and in MetaAnalyticsInstaller, not among the common trackers, so the story level
  // and the home scene each have a purchase tracker of their own.
  scope.Bind<CommonIAPTracker>().As<ICommonIAPTracker, engine::IDisposable>();
  BindWindowNoInternetTracker(scope);
  scope.Bind<CoreCoinSpendTracker>().As<engine::IDisposable>().NonLazy();
  scope.Bind<CoinSpendTracker>().As<ICoinSpendTracker>();
  scope.Bind<ResourceAnalyticsHelper>().As<IResourceAnalyticsHelper>();
}

// Binds the connection tracker alone, for level scenes that leave out the window bundle tracker.
// BindDownloadAndConnectionTrackers holds the same binding, so a scope should use one of the two
// functions, not both, or lost connections would have two trackers.
void BindWindowNoInternetTracker(Scope& scope) {
  scope.Bind<WindowNoInternetAnalyticTracker>()
      .As<contracts::IConnectionLostAnalyticsTracker, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .NonLazy();
}

}  // namespace services
