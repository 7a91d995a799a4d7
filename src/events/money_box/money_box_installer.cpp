/*
 * Wires the money box into the game's scopes. The project scope holds the saved record, the
 * configuration, the filling and the icons, and each scene scope adds its own controllers, windows
 * and panels on top of them. The home scene and the room share one block of bindings and differ in
 * their launcher and panel, while the level scenes bind a separate set.
 * EventMoneyBoxFeatureInstaller is the entry: it hands over the storage binder, installs the
 * project part and registers the scene installers by name.
 */
#include "events/money_box/money_box_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/goals/level_reward.h"
#include "board/ports/core_audio.h"
#include "board/sequences/so_launcher_context.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "config/patches/patch_installer.h"
#include "contracts/analytics/analytics.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/money_box/analytics/money_box_analytics.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/home/money_box_room.h"
#include "events/money_box/level/money_box_level.h"
#include "events/money_box/level/presentation/money_box_level_window.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_cycle.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/money_box_purchase.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/money_box/model/progress_controller.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/catalogue/store.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace events {

using engine::di::Scope;

// Transient matters because a ProgressController remembers a single routine: with a shared
// instance, one user's Stop would end another user's count.
void BindProgressController(Scope& scope) {
  scope.Bind<ProgressController>().As<IProgressController>().Transient().FromFactory([](Scope& s) {
    return std::make_unique<ProgressController>(s.Resolve<app::IFiberManager>(),
                                                s.Resolve<engine::Application>().Clock());
  });
}

namespace {

constexpr const char* kWindowView = "ui/money_box/window";
constexpr const char* kTutorialView = "ui/money_box/tutorial_window";
constexpr const char* kPanelView = "ui/money_box/panel";
constexpr const char* kLevelWindowView = "ui/money_box/level_window";

// What the home scene and the room share: the window with its bar, the tutorial, the
// sprites, the purchase and the rules' reporter.
void BindMoneyBoxScenePart(Scope& scope, engine::GameObject& root) {
  // Registered ahead of the view bindings below, which name templates built from these components.
  // RegisterComponents makes the same call for the feature as a whole.
  RegisterMoneyBoxHomeComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<Meta::EventMoneyBoxWindowView>(scope, root, kWindowView);
  ui::BindSingleElement<TutorialEventMoneyBoxWindowView>(scope, root, kTutorialView);
  ui::BindSingleElement<EventMoneyBoxPanelView>(scope, root, kPanelView);
  // Built by hand because the cohort controller is optional: TryResolve allows a scope that has
  // none, whereas the other dependencies are required.
  scope.Bind<EventMoneyBoxCycle>().FromFactory([](Scope& s) {
    return std::make_unique<EventMoneyBoxCycle>(
        s.Resolve<IEventMoneyBoxStorage>(), s.Resolve<IEventMoneyBoxDataProvider>(),
        s.TryResolve<config::ICohortController>(), s.Resolve<config::IConditionsChecker>(),
        s.Resolve<app::IDateTimeProvider>(), s.Resolve<storage::IStorageTransactions>());
  });
  scope.Bind<EventMoneyBoxProgressBar>().As<IEventMoneyBoxProgressBar>();
  scope.Bind<EventMoneyBoxIconProvider>().As<IEventMoneyBoxIconProvider, engine::IDisposable>();
  scope.Bind<EventMoneyBoxFacade>().As<IEventMoneyBoxFacade>();
  scope.Bind<Meta::EventMoneyBoxWindow>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<EventTutorialMoneyBoxWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  // NonLazy because the constructor registers the seller. If it were created only when a window
  // asked for it, a purchase left open earlier would find no seller until then. Being bound as
  // IDisposable lets the scope end that registration.
  scope.Bind<EventMoneyBoxPurchaseController>().As<IEventMoneyBoxPurchaseController, engine::IDisposable>().NonLazy();
  scope.Bind<EventMoneyBoxConditionReporter>().As<config::IEventConditionReporter>();
}

void BindPanelState(Scope& scope) {
  // No money box interface is listed here for others to ask for, so NonLazy is what brings the
  // controller to life.
  scope.Bind<EventMoneyBoxPanelStateController>().As<engine::IDisposable>().NonLazy();
}

}  // namespace

void BindEventMoneyBoxStorage(Scope& scope) {
  // One object serves both roles: the feature changes it through IEventMoneyBoxStorage and the
  // save layer handles it as an IDataStorage. The next line ties the same key to the record's
  // type, so the two must keep using StorageKey together.
  scope.Bind<EventMoneyBoxStorage>().As<IEventMoneyBoxStorage, storage::IDataStorage>();
  config::BindGameDataFieldType(scope, EventMoneyBoxStorage::StorageKey, typeid(EventMoneyBoxStorageData));
}

void GlobalEventMoneyBoxInstaller(Scope& scope, const std::string& iconsFile) {
  scope.Bind<EventMoneyBoxDataProvider>().As<IEventMoneyBoxDataProvider, config::IAfterConfigDatabaseInitializable>();
  // Must stay in the project scope: the last added amount is a plain member, and an instance per
  // scene would start at 0 when the home window wants to count up from what the level added. It
  // needs the storage bound by BindEventMoneyBoxStorage.
  scope.Bind<AccumulatedEventMoneyBoxStorage>().As<IAccumulatedEventMoneyBoxStorage>();
  scope.Bind<CoinsMultiplierDataProvider>().As<ICoinsMultiplierDataProvider>();
  scope.Bind<EventMoneyBoxAnalyticsHelper>()
      .As<IEventMoneyBoxAnalyticsHelper, contracts::IEventProgressAnalyticsHelper>();
  // The lambda is called on the spot, so capturing iconsFile by reference does not outlive the
  // argument. When loading fails, the error is logged and an empty database is bound instead, so
  // that resolving it still works and the box merely lacks sprites.
  scope.BindInstance(std::make_unique<EventMoneyBoxIconDatabaseAsset>([&iconsFile] {
    auto icons = LoadEventMoneyBoxIconDatabase(iconsFile);
    if (icons) return std::move(*icons);
    engine::Log::Error("GlobalEventMoneyBoxInstaller: " + icons.Error().Text() + "; the box shows no sprites");
    return EventMoneyBoxIconDatabaseAsset{};
  }()));
}

void MetaEventMoneyBoxInstaller(Scope& scope, engine::GameObject& root) {
  // Has to come first: the check below resolves EventMoneyBoxCycle, which this call binds. That
  // resolve happens during installation, so whatever the cycle depends on must already be bound
  // too.
  BindMoneyBoxScenePart(scope, root);
  // A step of the launch queue costs the queue a frame: the box takes its place only while
  // it may run (or runs), so players before its opening level start home as before.
  if (scope.Resolve<EventMoneyBoxCycle>().CheckAvailability() || scope.Resolve<IEventMoneyBoxStorage>().IsStarted()) {
    // The choice is made once, when the scene is installed. A box that becomes available later in
    // the same scene gets no launch step until the scene is installed again. IsStarted is asked as
    // well, so a running cycle keeps its step even when CheckAvailability says no.
    scope.Bind<Meta::EventMoneyBoxController>()
        .As<Meta::IEventMoneyBoxController, app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener,
            engine::IDisposable>();
  } else {
    // The same controller without IEventLauncher and ILauncher: it can still be resolved and still
    // hears window switches, but the launch queue does not see it.
    scope.Bind<Meta::EventMoneyBoxController>()
        .As<Meta::IEventMoneyBoxController, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  }
  scope.Bind<EventMoneyBoxPanel>()
      .As<IEventMoneyBoxPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The view is taken from its LazyView when the panel is created, not while the scene is
        // being installed.
        return std::make_unique<EventMoneyBoxPanel>(
            s.Resolve<ui::LazyView<EventMoneyBoxPanelView>>().Get(), s.Resolve<IEventMoneyBoxStorage>(),
            s.Resolve<IAccumulatedEventMoneyBoxStorage>(), s.Resolve<IEventMoneyBoxIconProvider>(),
            s.Resolve<IEventMoneyBoxDataProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>());
      });
  BindPanelState(scope);
}

void BindMetaMoneyBoxEventTracker(Scope& scope) {
  // Bound by its own function so that the home scene's analytics can place it; the room's
  // installer does not use it.
  scope.Bind<MetaMoneyBoxEventTracker>().As<engine::IDisposable>().NonLazy();
}

void EventRoomMoneyBoxInstaller(Scope& scope, engine::GameObject& root) {
  BindMoneyBoxScenePart(scope, root);
  // Unlike the home scene, the room makes no availability check here and binds its launcher every
  // time. It answers to the same Meta::IEventMoneyBoxController, so the shared windows and panel
  // need not know which scene they are in.
  scope.Bind<EventRoomMoneyBoxLauncher>()
      .As<Meta::IEventMoneyBoxController, IEventRoomMetaLauncher, ui::IAfterWindowSwitchListener,
          engine::IDisposable>();
  scope.Bind<EventRoomMoneyBoxPanel>()
      .As<IEventMoneyBoxPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // Takes the home panel's arguments in the same order, plus the room's timer controller at
        // the end.
        return std::make_unique<EventRoomMoneyBoxPanel>(
            s.Resolve<ui::LazyView<EventMoneyBoxPanelView>>().Get(), s.Resolve<IEventMoneyBoxStorage>(),
            s.Resolve<IAccumulatedEventMoneyBoxStorage>(), s.Resolve<IEventMoneyBoxIconProvider>(),
            s.Resolve<IEventMoneyBoxDataProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>(), s.Resolve<IEventRoomTimerController>());
      });
  BindPanelState(scope);
}

void MoneyBoxLauncherInstaller(Scope& scope, engine::GameObject& root) {
  RegisterMoneyBoxLevelComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<MoneyBox::EventMoneyBoxWindowView>(scope, root, kLevelWindowView);
  // The level's own controller from the MoneyBox namespace, distinct from
  // Meta::EventMoneyBoxController despite the equal class name. It works on the project's storage
  // and filling, which is how coins won here reach the home scene.
  scope.Bind<MoneyBox::EventMoneyBoxController>()
      .As<MoneyBox::IEventMoneyBoxController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        return std::make_unique<MoneyBox::EventMoneyBoxController>(
            s.Resolve<IEventMoneyBoxStorage>(), s.Resolve<IAccumulatedEventMoneyBoxStorage>(),
            s.Resolve<ICoinsMultiplierDataProvider>(), s.Resolve<board::ICoinsRewardProvider>(),
            s.TryResolve<board::ICoreAudioController>());
      })
      .NonLazy();
  scope.Bind<MoneyBox::EventMoneyBoxWindow>()
      .As<MoneyBox::IEventMoneyBoxWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  // Bound as an ICoreEndLauncher, which makes the filling a step of the level's end. The name
  // passed here equals the one registered in RegisterSceneInstallers, so rename both together.
  board::BindSOLauncher<MoneyBoxLauncher>(scope, "MoneyBoxLauncherInstaller")
      .As<board::ICoreEndLauncher, engine::IDisposable>();
}

// Covers home and level components at once, so templates of either kind can be read before a scene
// installer has run.
void EventMoneyBoxFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterMoneyBoxHomeComponents(templates);
  RegisterMoneyBoxLevelComponents(templates);
}

void EventMoneyBoxFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // Passes the binder itself rather than calling it, leaving the storage list to decide when the
  // record is bound.
  storages.Add(EventMoneyBoxStorage::StorageKey, BindEventMoneyBoxStorage);
}

void EventMoneyBoxFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  // A contentDir of "data" gives "data/events/money_box/icon_database.json"; the directory is
  // expected without a trailing slash.
  GlobalEventMoneyBoxInstaller(scope, context.contentDir + "/events/money_box/icon_database.json");
}

void EventMoneyBoxFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext&) {
  // The strings are lookup keys, not just labels: changing one breaks whatever asks the registry
  // for it. The lambdas capture nothing, so they hold no reference to this installer or its
  // context.
  registry.Register("MetaEventMoneyBoxInstaller",
                    [](Scope& s, engine::GameObject& root) { MetaEventMoneyBoxInstaller(s, root); });
  registry.Register("EventRoomMoneyBoxInstaller",
                    [](Scope& s, engine::GameObject& root) { EventRoomMoneyBoxInstaller(s, root); });
  registry.Register("MoneyBoxLauncherInstaller",
                    [](Scope& s, engine::GameObject& root) { MoneyBoxLauncherInstaller(s, root); });
}

}  // namespace events
