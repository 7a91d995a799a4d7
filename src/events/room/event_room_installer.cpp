/*
 * Wires the room event into the game's containers. The feature class at the end is the entry: it
 * registers components, adds the saved data, binds the project-wide services and registers two
 * scene installers by name. The home scene's installer binds the launcher, panels, windows,
 * controllers and the journal's designs tab; the analytics installer adds the tracker that listens
 * to them. Most bindings are factories that run when something is resolved, so they may use
 * services bound further down, but whatever they capture has to outlive the scope.
 */
#include "events/room/event_room_installer.h"

#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/notifications/notifications.h"
#include "economy/currencies/currency.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/common/ports/battle_pass_analytics.h"
#include "events/room/analytics/event_room_analytics.h"
#include "events/room/home/event_room_cutscenes.h"
#include "events/room/home/event_room_designs_tab.h"
#include "events/room/home/event_room_exchange.h"
#include "events/room/home/event_room_icon_panel.h"
#include "events/room/home/event_room_launcher.h"
#include "events/room/home/event_room_start.h"
#include "events/room/home/event_room_start_window.h"
#include "events/room/home/event_room_tutorial.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace events {

using engine::di::Scope;

// One storage class answers for the event's state, its quests, its room items and the saved data,
// so these interfaces are views of the same record and not separate stores.
void BindEventRoomStorage(Scope& scope) {
  scope.Bind<EventRoomStorage>()
      .As<IEventRoomStorage, IEventRoomStateStorage, IEventRoomQuestStorage, IEventRoomItemsStorage,
          storage::IDataStorage, config::ICountStartEvent>();
  // Ties the type of the saved data to the storage key. AddStorages registers the storage under
  // the same constant, so the two cannot drift apart.
  config::BindGameDataFieldType(scope, EventRoomStorage::StorageKey, typeid(EventRoomStorageData));
}

void GlobalEventRoomInstaller(Scope& scope) {
  // The second interface lets the provider do its set-up once the config database is ready.
  scope.Bind<EventRoomConfigProvider>().As<IEventRoomConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventRoomNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
}

namespace {

// The tutorial and the exchange window come from the scene when it has them.
class NoEventRoomTutorial : public IEventRoomTutorialController {
 public:
  // Says no to every tutorial type, and the run below does nothing. The launcher can thus hold a
  // plain reference and needs no null checks.
  bool IsTutorialAvailable(EEventRoomTutorialType) override { return false; }
  void TryRunTutorial(EEventRoomTutorialType) override {}
};

class NoConvertTokensWindow : public IEventRoomConvertTokensWindow {
 public:
  // Both calls drop the reward they are given, so the token converter can work with a window
  // reference even where there is no window.
  void SetData(economy::RewardInfoPtr) override {}
  void TakeTokens(const economy::RewardInfoPtr&) override {}
};

// Reads the story cutscenes of the rooms. Either failure gives an empty asset, so the event still
// works, only without cutscenes.
EventRoomStartCutScenesAsset LoadStartCutScenes(app::IAmbitResourceProvider& resources, const std::string& path) {
  const auto asset = resources.LoadAsset<app::TextAsset>(path);
  // A missing file is accepted silently; only a file that is there but cannot be read is logged.
  if (!asset) return {};
  auto read = ReadEventRoomStartCutScenes(asset->text);
  if (!read) {
    // The resource path has no extension, so it is added for the message:
    // "events/room/start_cutscenes" is logged as "events/room/start_cutscenes.json".
    engine::Log::Error("MetaStoryEventRoomInstaller: " + read.Error().InFile(path + ".json").Text() +
                       "; the rooms play no story cutscene");
    return {};
  }
  // The asset sits inside the result object, so it needs an explicit move; returning the
  // dereferenced result alone would copy it.
  return std::move(*read);
}

}  // namespace

// Binds the whole home-scene side of the event. The address of `root` is kept by factories that
// run later, so the object must live as long as they can be called.
void MetaStoryEventRoomInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The component types are registered before anything is made from the templates, since the views
  // of this event are built from them.
  RegisterEventRoomHomeComponents(templates);
  RegisterEventRoomIconPanelComponents(templates);
  RegisterEventRoomPanelComponents(templates);
  BindEventRoomSettingsDatabase(scope);
  // The graph loader is optional. The file itself is read when the cutscenes are first resolved,
  // not while the scene is being installed.
  scope.Bind<EventRoomStartCutScenes>().As<IEventRoomStartCutScenes>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomStartCutScenes>(
        LoadStartCutScenes(s.Resolve<app::IAmbitResourceProvider>(), "events/room/start_cutscenes"),
        s.TryResolve<EventRoomStartCutScenes::GraphLoader>());
  });
  // These views are bound as lazy ones; a consumer resolves ui::LazyView of the type and decides
  // when to call Get.
  ui::BindSingleElement<EventRoomPanelView>(scope, root, "ui/event_room/icon_panel");
  ui::BindSingleElement<EventRoomValuePanelView>(scope, root, "ui/event_room/value_panel");
  ui::BindSingleElement<EventRoomStartWindowView>(scope, root, "ui/event_room/start_window");
  // Plain pointers, so that the nested lambdas below can copy them and do not depend on this
  // function's locals after it returns.
  engine::TemplateLibrary* library = &templates;
  engine::GameObject* parent = &root;
  // Two steps are delayed here: the outer factory runs when the views are resolved, and the inner
  // one makes the window from its template when it is called.
  scope.Bind<EventRoomConvertTokensViews>().FromFactory([library, parent](Scope& s) {
    return std::make_unique<EventRoomConvertTokensViews>(
        [library, parent]() -> economy::RewardWindowView& {
          return ui::InstantiateTemplateView<EventRoomConvertTokensWindowView>(
              *library, "ui/event_room/convert_tokens_window", *parent);
        },
        s.Resolve<contracts::ILocalization>(), s.Resolve<economy::IRewardCurrencyIconProvider>(),
        s.Resolve<economy::IRewardBoxIconProvider>(), s.Resolve<economy::ICurrencyBehaviourModelProvider>(),
        s.Resolve<economy::GiftBoxView::GiftBoxViewFactory>());
  });
  scope.Bind<MetaEventRoomController>().As<IMetaStoryEventRoomController, IEventRoomMetaController>();
  scope.Bind<EventRoomCutSceneController>().As<IEventRoomCutSceneController, engine::IDisposable>();
  // Bound under its own type only. Under IEventRoomTutorialController it would compete with the
  // real controller and the launcher's lookup could no longer tell whether a scene has one.
  scope.Bind<NoEventRoomTutorial>();
  scope.Bind<EventRoomLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The lookup runs when the launcher is made, so it finds the controller bound further
        // down, provided nothing resolves the launcher before this installer has finished.
        auto* tutorial = s.TryResolve<IEventRoomTutorialController>();
        return std::make_unique<EventRoomLauncher>(
            s.Resolve<config::IConditionsChecker>(), s.Resolve<IEventRoomConfigProvider>(),
            s.Resolve<IMetaStoryEventRoomController>(), tutorial ? *tutorial : s.Resolve<NoEventRoomTutorial>(),
            s.Resolve<IEventRoomStorage>(), s.Resolve<IEventRoomCutSceneController>(), s.Resolve<ui::IUiController>(),
            s.Resolve<IStoryEventRoomCompleteController>(), s.Resolve<app::IFiberManager>());
      });
  scope.Bind<EventRoomPanel>()
      .As<IEventRoomPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          app::IUpdatable, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Get is called at once, so the panel's view is created together with the panel.
        return std::make_unique<EventRoomPanel>(
            s.Resolve<ui::LazyView<EventRoomPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IEventRoomMetaController>(), s.Resolve<app::ITimeFormatter>(),
            s.Resolve<contracts::ICommonAudioController>(), s.Resolve<app::IContextSwitcherController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IEventRoomQuestStorage>(),
            s.Resolve<IStoryEventRoomQuestController>(), s.Resolve<IEventRoomStorage>());
      });
  // The home scene has no tutor window.
  BindEventRoomValuePanel(scope, false);
  scope.Bind<EventRoomHardTutorialConfigProvider>().As<IEventRoomHardTutorialConfigProvider, app::IDataInitializable>();
  scope.Bind<EventRoomTutorialController>().As<IEventRoomTutorialController, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        // Collects every tutorial behaviour bound in the scope. A new one needs only a binding
        // like the one below; the controller's wiring stays as it is.
        return std::make_unique<EventRoomTutorialController>(s.Resolve<IEventRoomHardTutorialConfigProvider>(),
                                                             s.Resolve<IEventRoomStorage>(),
                                                             s.ResolveAll<IEventRoomTutorialBehaviour>());
      });
  // Also bound as a camera blocker, so the same object that runs the tutorial step can take part
  // in holding the camera.
  scope.Bind<EventRoomTapIconTutorialBehavior>()
      .As<IEventRoomTutorialBehaviour, app::ICameraBlocker, engine::IDisposable>();
  scope.Bind<EventRoomTimerController>().As<IEventRoomTimerController, app::IUpdatable, engine::IDisposable>();
  scope.Bind<EventRoomStartWindow>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<EventRoomConvertTokensWindow>()
      .As<IEventRoomConvertTokensWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The pet and decor controllers are optional and arrive as null where the scope has none,
        // so the window must check them before use. The other services are required.
        return std::make_unique<EventRoomConvertTokensWindow>(
            s.Resolve<EventRoomConvertTokensViews>(), s.Resolve<app::IFiberManager>(),
            s.Resolve<economy::IRewardVisualDataProvider>(), s.Resolve<economy::ICurrencyObtainHandler>(),
            s.Resolve<ui::IScreenTouchBlocker>(), s.Resolve<contracts::ICommonAudioController>(),
            s.TryResolve<economy::IPetBuyController>(), s.TryResolve<economy::IDecorBuyController>(),
            s.Resolve<storage::IStorageTransactions>(), s.Resolve<ui::IUiController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IEventRoomValuePanel>());
      });
  // Bound under its own type for the same reason as the empty tutorial: the converter must be able
  // to tell that no real window is there.
  scope.Bind<NoConvertTokensWindow>();
  scope.Bind<EventRoomTokenConverter>().As<IEventRoomTokenConverter, engine::IDisposable>().FromFactory([](Scope& s) {
    // The real window is preferred and the empty one is resolved only when the lookup finds
    // nothing.
    auto* window = s.TryResolve<IEventRoomConvertTokensWindow>();
    return std::make_unique<EventRoomTokenConverter>(
        s.Resolve<IEventRoomConfigProvider>(), s.Resolve<economy::ICurrencyStorage>(), s.Resolve<ui::IUiController>(),
        window ? *window : s.Resolve<NoConvertTokensWindow>());
  });
  // Nothing asks for this controller by an interface of its own, so without NonLazy it would not
  // be made.
  scope.Bind<EventRoomRewardMemoryController>().As<engine::IDisposable>().NonLazy();
  // Takes the exchange window by reference and has no fallback, so it depends on the real window
  // bound above.
  scope.Bind<EventRoomRewardAnalyticsSource>().As<services::IRewardObtainAnalyticsSource, engine::IDisposable>();
  BindEventRoomSettingsProvider(scope);
  // One controller under two interfaces: the launcher asks for the story one, while the analytics
  // tracker and the debug model ask for the general one.
  scope.Bind<StoryEventRoomCompleteController>()
      .As<IStoryEventRoomCompleteController, IEventRoomCompleteController, engine::IDisposable>();
  // Bound under the story interface only. The room scene's analytics tracker needs
  // IEventRoomQuestController, which these bindings do not provide.
  scope.Bind<StoryEventRoomQuestController>().As<IStoryEventRoomQuestController>();
  // The debug model's forced start and the home scene's "Start" report both go through this
  // controller.
  scope.Bind<EventRoomStartController>().As<IEventRoomStartController, engine::IDisposable>();
  // Supplies the container whose play buttons EventRoomMetaTracker listens to.
  BindEventRoomDesignsTab(scope, root);
}

namespace {

// One kind's card views, from that template.
template <typename ViewFactory>
void BindDesignItemViewFactory(Scope& scope, engine::GameObject& root, const char* templateName) {
  // The name is kept as a bare pointer until the factory runs, so it must be a string that lives
  // on; the callers below pass literals.
  scope.Bind<ViewFactory>().FromFactory([parent = &root, templateName](Scope& s) {
    return std::make_unique<ViewFactory>(s.Resolve<engine::TemplateLibrary>(), *parent, templateName);
  });
}

}  // namespace

// Binds the designs tab with its four kinds of card: coming, current, ended and completed. Each
// kind has an item factory and a view factory tied to one template, and EventRoomDesignViewFactory
// holds the four item factories. A further kind needs a pair of bindings here and a place in that
// class.
void BindEventRoomDesignsTab(Scope& scope, engine::GameObject& root) {
  RegisterEventRoomDesignComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<EventRoomDesignsWindowContainerView>(scope, root, "ui/event_room/designs_tab");
  engine::GameObject* parent = &root;
  // The four item factories are bound only below this point. That works because the lambda runs on
  // resolve, after the whole tab is bound.
  scope.Bind<EventRoomDesignViewFactory>().As<IEventRoomDesignViewFactory>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomDesignViewFactory>(
        s.Resolve<EventRoomDesignComingFactory>(), s.Resolve<EventRoomDesignCurrentFactory>(),
        s.Resolve<EventRoomDesignItemEndedFactory>(), s.Resolve<EventRoomDesignItemFullCompletedFactory>());
  });
  // Gathers the services that three of the card factories share. The lambda is copied into each of
  // them and holds only the parent pointer, so it can be used after this function returns; each
  // call resolves the bundle from the scope it is given.
  const auto services = [parent](Scope& s) {
    // The values are matched by position, so they must stay in the order in which the struct takes
    // them.
    return EventRoomDesignServices{s.Resolve<engine::TemplateLibrary>(),
                                   *parent,
                                   s.Resolve<IEventRoomStorage>(),
                                   s.Resolve<IEventRoomSettingsProvider>(),
                                   s.Resolve<IEventRoomMetaController>(),
                                   s.Resolve<contracts::ILocalization>(),
                                   s.Resolve<app::ITimeFormatter>(),
                                   s.Resolve<app::IFiberManager>(),
                                   s.Resolve<ui::IUiController>(),
                                   s.Resolve<app::IContextSwitcherController>(),
                                   s.Resolve<contracts::ICommonAudioController>(),
                                   s.Resolve<economy::IRewardBubbleController>(),
                                   s.Resolve<meta::IRewardProgressBoxFactory>()};
  };
  // The coming card needs only its view factory, so it goes without the shared services.
  scope.Bind<EventRoomDesignComingFactory>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomDesignComingFactory>(s.Resolve<EventRoomDesignItemComingViewFactory>());
  });
  BindDesignItemViewFactory<EventRoomDesignItemComingViewFactory>(scope, root, "ui/event_room/design_item_coming");
  scope.Bind<EventRoomDesignCurrentFactory>().FromFactory([services](Scope& s) {
    return std::make_unique<EventRoomDesignCurrentFactory>(services(s), s.Resolve<EventRoomDesignCurrentViewFactory>());
  });
  BindDesignItemViewFactory<EventRoomDesignCurrentViewFactory>(scope, root, "ui/event_room/design_item_current");
  scope.Bind<EventRoomDesignItemFullCompletedFactory>().FromFactory([services](Scope& s) {
    return std::make_unique<EventRoomDesignItemFullCompletedFactory>(
        services(s), s.Resolve<EventRoomDesignItemFullCompletedViewFactory>());
  });
  BindDesignItemViewFactory<EventRoomDesignItemFullCompletedViewFactory>(scope, root,
                                                                         "ui/event_room/design_item_completed");
  scope.Bind<EventRoomDesignItemEndedFactory>().FromFactory([services](Scope& s) {
    return std::make_unique<EventRoomDesignItemEndedFactory>(services(s),
                                                             s.Resolve<EventRoomDesignItemEndedViewFactory>());
  });
  BindDesignItemViewFactory<EventRoomDesignItemEndedViewFactory>(scope, root, "ui/event_room/design_item_ended");
  // One more tab among the journal's: the journal finds it by its type.
  scope.Bind<EventRoomDesignsWindowContainer>()
      .As<IEventRoomDesignsWindowContainer, meta::IWindowContainer, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The view is passed on still lazy, unlike the icon panel's, so the container decides when
        // it is created. The last three services are optional and may arrive as null.
        return std::make_unique<EventRoomDesignsWindowContainer>(
            s.Resolve<ui::LazyView<EventRoomDesignsWindowContainerView>>(), s.Resolve<IEventRoomStorage>(),
            s.Resolve<IEventRoomDesignViewFactory>(), s.TryResolve<meta::IQuestProgressBarBehaviour>(),
            s.TryResolve<config::IContentLimitDataProvider>(), s.TryResolve<meta::IQuestComplitedProvider>());
      });
}

// Shared by the home scene's and the room scene's analytics installers, so both send "RoomEvent"
// through the same reporter class.
void BindEventRoomAnalyticsReporter(Scope& scope) {
  scope.Bind<EventRoomAnalyticsReporter>().As<IEventRoomAnalyticsReporter>();
}

// Kept apart from MetaStoryEventRoomInstaller, yet its tracker needs the start and completion
// controllers bound there, so a scene that lists this installer needs those bindings as well.
void EventRoomStoryAnalyticsInstaller(Scope& scope) {
  BindEventRoomAnalyticsReporter(scope);
  // Made eagerly, because the tracker does its work through the subscriptions its constructor sets
  // up and nothing else would ask for it.
  scope.Bind<EventRoomMetaTracker>().As<engine::IDisposable>().NonLazy();
}

void EventRoomFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  // Only the home components are registered here; those of the icon panel, the other panels and
  // the design cards are registered by the scene's installer.
  RegisterEventRoomHomeComponents(templates);
}

void EventRoomFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // The function is handed over uncalled, so the storage is bound when the list uses it and not at
  // this point.
  storages.Add(EventRoomStorage::StorageKey, BindEventRoomStorage);
}

// Binds the config provider and the notification collector in the project's scope, apart from the
// scene installers registered below.
void EventRoomFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext&) {
  GlobalEventRoomInstaller(scope);
}

void EventRoomFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The installer is looked up by this string, so renaming the function leaves scenes working
  // while changing the string does not. The error logged for the cutscene file carries the same
  // name.
  registry.Register("MetaStoryEventRoomInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaStoryEventRoomInstaller(s, root); });
  // The registry passes a root object to every installer; this one has no views and ignores it.
  registry.Register("EventRoomStoryAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { EventRoomStoryAnalyticsInstaller(s); });
}

}  // namespace events
