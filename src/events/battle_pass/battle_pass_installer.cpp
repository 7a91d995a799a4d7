/*
 * Wires the battle pass into the dependency container. BattlePassFeatureInstaller is the way in:
 * it hands the saved and in-run records to the storage lists, binds the project-wide providers,
 * and registers one named installer for each part a scene may list. Those entries forward to the
 * free functions, adding file paths under context.contentDir. Most bindings just pair a class with
 * its interfaces; where a constructor needs a loaded file, a scene object or a callback, a factory
 * builds it on request. Installers rely on each other's bindings, so a scene has to list a
 * matching set of them.
 */
#include "events/battle_pass/battle_pass_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/time_texts.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_model.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/so_launcher_context.h"
#include "config/conditions/conditions_checker.h"
#include "config/patches/patch_installer.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health_modifier.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/rewards/rewards.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/battle_pass_cutscenes.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/home/battle_pass_tutorials.h"
#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "events/battle_pass/home/presentation/battle_pass_particles.h"
#include "events/battle_pass/home/presentation/battle_pass_shop.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/level/presentation/battle_pass_end_level.h"
#include "events/battle_pass/level/presentation/battle_pass_level.h"
#include "events/battle_pass/model/battle_pass_config.h"
#include "events/battle_pass/model/battle_pass_extend.h"
#include "events/battle_pass/model/battle_pass_notifications.h"
#include "events/battle_pass/model/battle_pass_patches.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/collectibles/unique_content.h"
#include "shop/catalogue/iap_controller.h"
#include "storage/change_scope.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace events {

using engine::di::Scope;

// The window is checked when the returned function runs, not when it is made: if the player has
// already left the cutscene, BackOnce() would close whatever window is current instead. The
// function refers to `windows` itself, so it must not outlive that controller.
std::function<void()> LeaveDesignCutscene(ui::IUiController& windows) {
  return [&windows] {
    if (windows.Current() == ui::EWindowType::Cutscene) windows.BackOnce();
  };
}

void BindBattlePassStorage(Scope& scope) {
  // One class stands behind four interfaces: the season's own, the level's points modifier, the
  // storage list's and the first-start check's. Code that needs one of these roles asks for that
  // interface and does not depend on the class.
  scope.Bind<BattlePassStorage>()
      .As<IBattlePassStorage, board::IBattlePassPointsModifier, storage::IDataStorage, config::IFirstStartEvent>();
  // Ties the storage key to the type of its saved data. AddStorages lists the record under the
  // same constant, so a changed key reaches both places together.
  config::BindGameDataFieldType(scope, BattlePassStorage::StorageKey, typeid(BattlePassStorageData));
}

void GlobalBattlePassInstaller(Scope& scope, const std::string& rewardsFile) {
  // Both this provider and the premium one below are also bound as
  // IAfterConfigDatabaseInitializable, because their data comes from the config database; the
  // reward-table provider between them has no such step.
  scope.Bind<BattlePassConfigProvider>().As<IBattlePassConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<BattlePassRewardConfigProvider>().As<IBattlePassRewardConfigProvider>();
  scope.Bind<BattlePassPremiumConfigProvider>()
      .As<IBattlePassPremiumConfigProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<EventBattlePassAnalyticsHelper>().As<IEventBattlePassAnalyticsHelper>();
  scope.Bind<BattlePassNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>();
  // The path is captured by value because the factory may run after this function has returned and
  // its parameter is gone. The reward tables are read when the factory runs, not while installing.
  scope.Bind<BattlePassRewardDataProvider>().As<IBattlePassRewardDataProvider>().FromFactory([rewardsFile](Scope&) {
    return std::make_unique<BattlePassRewardDataProvider>(LoadSeasonRewardAssets(rewardsFile));
  });
}

void BattlePassPatchesInstaller(Scope& scope) { scope.Bind<Patch20361>().As<config::IPatch>(); }

namespace {

template <typename Window>
void BindBattlePassWindow(Scope& scope) {
  // The word `template` is required here: the type of Bind<Window>() depends on the parameter, and
  // without it `As<` would be parsed as a comparison. The helper suits windows with no interface
  // of their own and no IDisposable role, such as the two info pages.
  scope.Bind<Window>().template As<ui::IWindow, ui::IAttachableUiElement>();
}

// The particles are the game's own templates, made at once.
class BattlePassParticleTemplates : public meta::LocalBlueprintFactory {
 public:
  using meta::LocalBlueprintFactory::LocalBlueprintFactory;
};

// The seasons' own cutscenes and window views (`folder`: the battle pass's designer data).
void InstallContent(Scope& scope, const std::string& folder) {
  // Home and level scenes both call this, so they read the same season file. The full path is
  // built once, while installing, and kept inside the factory: folder "data/battle_pass" gives
  // "data/battle_pass/season_content.json".
  scope.Bind<BattlePassContentDataProvider>().As<IBattlePassContentDataProvider>().FromFactory(
      [file = folder + "/season_content.json"](Scope&) {
        return std::make_unique<BattlePassContentDataProvider>(LoadSeasonContentAssets(file));
      });
}

// The home scene's own views: the main window's, the panel's and the progress page's.
void InstallViews(Scope& scope, engine::GameObject& root) {
  ui::BindSingleElement<BattlePassMainWindowView>(scope, root, "ui/battle_pass/main_window");
  // BattlePassPanel's factory asks for this element as ui::LazyView<BattlePassPanelView>, so the
  // view type named here and the one resolved there have to change together.
  ui::BindSingleElement<BattlePassPanelView>(scope, root, "ui/battle_pass/panel");
  ui::BindSingleElement<BattlePassProgressInfoWindowView>(scope, root, "ui/battle_pass/info_progress_window");
}

}  // namespace

namespace {

// The main window, its controllers and the season's and progress windows.
void InstallWindows(Scope& scope) {
  // IBattlePassMainWindow is among the interfaces because MetaBattlePassAnalyticsTracker takes the
  // window by it, to hear when it opens and when its golden-pass button is tapped.
  scope.Bind<BattlePassMainWindow>()
      .As<IBattlePassMainWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<BattlePassMainWindowViewController>().As<IBattlePassMainWindowViewController, app::IUpdatable>();
  scope.Bind<BattlePassRewardClickController>().As<IBattlePassRewardClickController>();
  // The designs and pets a replay passed are claimed with their cutscenes.
  scope.Bind<BattlePassMainWindowRewardController>()
      .As<IBattlePassMainWindowRewardController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The arguments are spelled out by hand, so a new constructor parameter has to be added
        // here as well. The content reward controller, the last one, comes from a binding made in
        // MetaBattlePassInstaller before this function is called.
        return std::make_unique<BattlePassMainWindowRewardController>(
            s.Resolve<IBattlePassStorage>(), s.Resolve<IBattlePassRewardConfigProvider>(),
            s.Resolve<IBattlePassRewardClickController>(), s.Resolve<IBattlePassStepController>(),
            s.Resolve<IBattlePassContentRewardController>());
      });
  scope.Bind<BattlePassBeginWindow>()
      .As<IBattlePassBeginWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<BattlePassEndWindow>()
      .As<IBattlePassEndWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  BindBattlePassWindow<BattlePassProgressInfoWindow>(scope);
}

// The season's state listeners, in the order the state machine hears them, and the machine.
void InstallListeners(Scope& scope) {
  // The seven listeners share IEventStateListener and are told apart by their place alone, so a
  // new one belongs at the point where it should be heard, not simply at the end. Those that also
  // react to windows carry IAfterWindowSwitchListener on the same binding, which keeps both roles
  // in one class.
  scope.Bind<EventStateInitialListener>().As<IEventStateListener>();
  scope.Bind<EventStateMainWindowOpenListener>().As<IEventStateListener, ui::IAfterWindowSwitchListener>();
  scope.Bind<EventStateReceiveRewardListener>().As<IEventStateListener, engine::IDisposable>();
  scope.Bind<EventStateShowStartCutsceneListener>().As<IEventStateListener, engine::IDisposable>();
  scope.Bind<EventStateShowEndCutsceneListener>().As<IEventStateListener, engine::IDisposable>();
  scope.Bind<EventStateStartWindowOpenListener>()
      .As<IEventStateListener, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<EventStateEndWindowOpenListener>()
      .As<IEventStateListener, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<BattlePassEventStateController>().As<IBattlePassEventStateController, engine::IDisposable>();
}

}  // namespace

void MetaBattlePassInstaller(Scope& scope, engine::GameObject& root, const std::string& folder) {
  // The template library is resolved right here, so it must be bound before this installer runs.
  // CommonBattlePassInstaller makes the same call in a home scene, so registering the components
  // has to tolerate being repeated.
  RegisterBattlePassComponents(scope.Resolve<engine::TemplateLibrary>());
  InstallContent(scope, folder);
  // The preview differs by scene under one interface: the home binds this controller, while the
  // level and staff installers bind BattlePassCorePreviewController. The golden pass's offer can
  // therefore ask for a preview without knowing where it is shown.
  scope.Bind<BattlePassMetaPreviewController>().As<IBattlePassPreviewController, engine::IDisposable>();
  InstallViews(scope, root);
  // NonLazy has the launcher created with the scene instead of at the first request for it, so it
  // is there to start the event even if no other object asks for it.
  scope.Bind<BattlePassEventLauncher>()
      .As<IBattlePassEventLauncher, app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener,
          engine::IDisposable>()
      .NonLazy();
  scope.Bind<BattlePassController>().As<IBattlePassController, engine::IDisposable>();
  scope.Bind<BattlePassTimeController>().As<IBattlePassTimeController, app::IUpdatable>();
  scope.Bind<BattlePassCutsceneController>()
      .As<IBattlePassCutsceneController, contracts::ICutsceneAnalyticsEventSender, engine::IDisposable>();
  scope.Bind<BattlePassProgressController>().As<IBattlePassProgressController>();
  scope.Bind<BattlePassPanel>()
      .As<IBattlePassPanel, ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel,
          app::IUpdatable, app::IUnloaded>()
      .FromFactory([](Scope& s) {
        // The panel takes its view itself, not the lazy wrapper, so Get() is called while the
        // panel is being built. Nothing is fetched during installation.
        return std::make_unique<BattlePassPanel>(
            s.Resolve<ui::LazyView<BattlePassPanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>(), s.Resolve<IEventBattlePassAnalyticsHelper>(),
            s.Resolve<IBattlePassTimeController>(), s.Resolve<app::ITimeFormatter>());
      });
  scope.Bind<BattlePassOpenAutoController>()
      .As<IBattlePassAutoOpenController, ui::IBeforeWindowSwitchListener, engine::IDisposable>();
  // The picture table is loaded when the provider is first built; the init-capture owns the joined
  // path, so the factory does not depend on `folder` still existing.
  scope.Bind<BattlePassRewardVisualProvider>().As<IBattlePassRewardVisualProvider, engine::IDisposable>().FromFactory(
      [file = folder + "/reward_visuals.json"](Scope& s) {
        return std::make_unique<BattlePassRewardVisualProvider>(LoadRewardVisualDatabase(file),
                                                                s.Resolve<contracts::IFetchablesAtlasedController>());
      });
  // This controller and the content one below share IBattlePassRewardController, and each also has
  // an interface of its own. Code that needs a particular one asks by that interface, as the main
  // window's reward controller does for content rewards.
  scope.Bind<BattlePassCurrencyRewardController>()
      .As<IBattlePassCurrencyRewardController, IBattlePassRewardController, engine::IDisposable>();
  scope.Bind<BattlePassContentRewardController>()
      .As<IBattlePassContentRewardController, IBattlePassRewardController, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // `windows` is a reference, so capturing it by reference in the callback below binds to
        // the controller itself and stays valid after this factory returns. The callback does the
        // same as the function LeaveDesignCutscene gives, so a change to one belongs in both.
        auto& windows = s.Resolve<ui::IUiController>();
        return std::make_unique<BattlePassContentRewardController>(
            s.Resolve<app::IFiberManager>(), s.Resolve<IBattlePassStorage>(),
            s.Resolve<IBattlePassRewardConfigProvider>(), s.Resolve<economy::ICurrencyBehaviourModelProvider>(),
            s.Resolve<storage::IStorageTransactions>(), [&windows] {
              if (windows.Current() == ui::EWindowType::Cutscene) windows.BackOnce();
            });
      });
  scope.Bind<BattlePassCompleteRewardController>().As<IBattlePassCompleteRewardController, engine::IDisposable>();
  scope.Bind<BattlePassRewardViewController>()
      .As<IBattlePassRewardViewController, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  scope.Bind<BattlePassStepController>().As<IBattlePassStepController, app::IOrderedInitializable>();
  scope.Bind<BattlePassStepStepDataHandler>().As<IBattlePassStepDataHandler>();
  scope.Bind<BattlePassDataModelBehaviorProvider>().As<IBattlePassDataModelBehaviorProvider>();
  // The free, premium and final models are bound under one shared interface and have none of their
  // own, so resolving that interface by itself does not say which model is wanted.
  scope.Bind<FreeDataBehaviourModel>().As<IBattlePassDataBehaviourModel>();
  scope.Bind<PremiumDataBehaviourModel>().As<IBattlePassDataBehaviourModel>();
  scope.Bind<FinalDataBehaviourModel>().As<IBattlePassDataBehaviourModel>();
  // Other code has no reason to resolve this tracker, since its interface has no methods to call.
  // NonLazy creates it anyway; without that its subscriptions would never be made. It also takes
  // IBattlePassAnalyticsTracker, which CommonBattlePassInstaller binds, so a home scene needs both
  // installers.
  scope.Bind<MetaBattlePassAnalyticsTracker>().As<IMetaBattlePassAnalyticsTracker, engine::IDisposable>().NonLazy();
  // The level scene binds BattlePassCorePremiumRewardsBehaviour in this role, so a change to how
  // premium rewards follow a window switch may concern both classes.
  scope.Bind<BattlePassMetaPremiumRewardsBehaviour>().As<ui::IAfterWindowSwitchListener>();
  scope.Bind<BattlePassConditionReporter>().As<config::IEventConditionReporter>();
  InstallWindows(scope);
  InstallListeners(scope);
  scope.Bind<BattlePassContentWindowFactory>().As<IBattlePassContentWindowFactory, engine::IDisposable>().FromFactory(
      [windowRoot = &root](Scope& s) {
        return std::make_unique<BattlePassContentWindowFactory>(s.Resolve<IBattlePassContentDataProvider>(),
                                                                s.Resolve<engine::TemplateLibrary>(), *windowRoot);
      });
  scope.Bind<BattlePassRewardItemFactory>().As<IBattlePassRewardItemFactory>().FromFactory([](Scope& s) {
    auto factory = std::make_unique<BattlePassRewardItemFactory>(
        s.Resolve<engine::TemplateLibrary>(), s.Resolve<BattlePassRewardBlueprintDatabaseAsset>(),
        s.Resolve<IBattlePassRewardVisualProvider>(), s.Resolve<economy::ICurrencyIconProvider>());
    // Decor and pets are optional here: TryResolve lets a scene without those icon providers still
    // build the item factory, where Resolve would insist on them. The looks are registered before
    // the factory is returned, so whoever receives it finds them in place.
    RegisterCollectibleLooks(*factory, s.TryResolve<meta::IDecorIconProvider>(),
                             s.TryResolve<meta::IPetsIconProvider>());
    return factory;
  });
  scope.Bind<BattlePassMainWindowFactory>().As<IBattlePassMainWindowFactory>();
  // BattlePassParticleTemplates adds nothing to its base but a distinct type. That type is the
  // binding's key, so the particle factory below gets these templates and not another
  // LocalBlueprintFactory. The scene is read from the root when this factory runs.
  scope.Bind<BattlePassParticleTemplates>().FromFactory([windowRoot = &root](Scope& s) {
    return std::make_unique<BattlePassParticleTemplates>(s.Resolve<engine::TemplateLibrary>(), windowRoot->GetScene());
  });
  scope.Bind<BattlePassParticleFactory>().As<IBattlePassParticleFactory>().FromFactory([folder](Scope& s) {
    return std::make_unique<BattlePassParticleFactory>(LoadParticleDatabase(folder + "/particles.json"),
                                                       s.Resolve<BattlePassParticleTemplates>());
  });
  // The reward item factory above needs this asset but resolves it inside its own factory, which
  // runs on request, so binding it later in the function does no harm.
  scope.Bind<BattlePassRewardBlueprintDatabaseAsset>().FromFactory([file = folder + "/reward_blueprints.json"](Scope&) {
    return std::make_unique<BattlePassRewardBlueprintDatabaseAsset>(LoadRewardBlueprintDatabase(file));
  });
  scope.Bind<BattlePassExtendableSeason>().As<shop::IExtendableSeason>();
}

// Does not bind IBattlePassPreviewController, which the golden pass's offer asks for. The home,
// level or staff installer has to supply it in the same scene.
void CommonBattlePassInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterBattlePassComponents(templates);
  RegisterBattlePassShopComponents(templates);
  ui::BindSingleElement<BattlePassShowRewardsWindowView>(scope, root, "ui/battle_pass/premium_rewards_window");
  ui::BindSingleElement<BattlePassBuyPremiumWindowView>(scope, root, "ui/battle_pass/buy_premium_window");
  ui::BindSingleElement<BattlePassGeneralInfoWindowView>(scope, root, "ui/battle_pass/info_general_window");
  // The shared reporter of the "BattlePass" event. The home tracker and the premium tracker below
  // both send through it, so a scene that installs either of them needs this binding.
  scope.Bind<BattlePassAnalyticsTracker>().As<IBattlePassAnalyticsTracker>();
  // Creating this tracker at once also brings in what its constructor takes: the premium
  // controller, the offer's window and the buying controller. All three are bound further down,
  // which works as long as creation waits until installing is done.
  scope.Bind<BattlePassPremiumAnalyticsTracker>()
      .As<IBattlePassPremiumAnalyticsTracker, engine::IDisposable>()
      .NonLazy();
  scope.Bind<BattlePassBuyingController>().As<IBattlePassBuyingController, app::IUpdatable, engine::IDisposable>();
  scope.Bind<BattlePassPremiumRewardsController>()
      .As<IBattlePassPremiumRewardsController, engine::IDisposable>()
      .NonLazy();
  scope.Bind<BattlePassPremiumController>().As<IBattlePassPremiumController, engine::IDisposable>().NonLazy();
  scope.Bind<BattlePassPremiumRewardsWindow>().As<ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  // Bound as IBattlePassBuyPremiumWindow for the premium tracker, which subscribes to the window's
  // show, hide and preview events through it.
  scope.Bind<BattlePassBuyPremiumWindow>()
      .As<IBattlePassBuyPremiumWindow, ui::IWindow, ui::IAttachableUiElement, ui::IAfterWindowSwitchListener,
          engine::IDisposable>();
  BindBattlePassWindow<BattlePassGeneralInfoWindow>(scope);
  // The shop sees the pass's tile through its own two interfaces, one for creating the offer and
  // one for its content; the view factory below is bound by its class because it stays within the
  // battle pass.
  scope.Bind<ShopBattlePassOfferCreateBehaviour>().As<shop::IShopOfferCreateBehaviour>();
  scope.Bind<ShopBattlePassOfferContentViewController>().As<shop::IShopContentViewController>();
  engine::GameObject* parent = &root;
  scope.Bind<BattlePassOfferViewFactory>().FromFactory([parent](Scope& s) {
    return std::make_unique<BattlePassOfferViewFactory>(s.Resolve<engine::TemplateLibrary>(), *parent,
                                                        "ui/battle_pass/shop_offer");
  });
}

// The overlay and the helping text are the home scene's tutorials', bound after the
// battle pass: they are taken on first use.
void TutorialBattlePassInstaller(Scope& scope) {
  scope.Bind<BattlePassTutorialConfigProvider>().As<IBattlePassTutorialConfigProvider, app::IDataInitializable>();
  // The controller has no interface of its own: it is reached through window switches, both before
  // and after, and through disposal. Dropping one of the listener interfaces would cut it off from
  // that half of the switch.
  scope.Bind<BattlePassTutorialController>()
      .As<ui::IBeforeWindowSwitchListener, ui::IAfterWindowSwitchListener, engine::IDisposable>();
  // Both tutorials share IBattlePassTutorialBehaviour, so a further golden-pass tutorial is added
  // as one more binding under it.
  scope.Bind<BattlePassShowPremiumTutorialBehaviour>().As<IBattlePassTutorialBehaviour, engine::IDisposable>();
  scope.Bind<BattlePassShowPreviewTutorialBehaviour>().As<IBattlePassTutorialBehaviour, engine::IDisposable>();
}

void CoreBattlePassInstaller(Scope& scope, engine::GameObject& root, const std::string& folder) {
  // The library is resolved once and used for two component sets: the pass's general ones and
  // those of the level views bound next. The shop's set is left to CommonBattlePassInstaller.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterBattlePassComponents(templates);
  RegisterBattlePassLevelComponents(templates);
  ui::BindSingleElement<BattlePassLevelRewardWindowView>(scope, root, "ui/battle_pass/level_reward_window");
  ui::BindSingleElement<BattlePassBriefingPanelView>(scope, root, "ui/battle_pass/briefing_panel");
  ui::BindSingleElement<BattlePassMovesEndedPanelView>(scope, root, "ui/battle_pass/moves_ended_panel");
  // NonLazy so that the score controller exists from the start of the level and not from the first
  // request for it, which might come after the win it has to handle.
  scope.Bind<BattlePassCoreScoreController>().As<IBattlePassCoreScoreController, engine::IDisposable>().NonLazy();
  scope.Bind<BattlePassLevelRewardWindow>()
      .As<IBattlePassLevelRewardWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<BattlePassBriefingPanel>()
      .As<IBattlePassBriefingPanel, ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel>();
  // The tracker subscribes to the score controller in its constructor, so it has to exist before a
  // win's points are credited; created later, it would miss that report.
  scope.Bind<CoreBattlePassAnalyticsTracker>().As<ICoreBattlePassAnalyticsTracker, engine::IDisposable>().NonLazy();
  scope.Bind<BattlePassMovesEndedPanel>()
      .As<IBattlePassMovesEndedPanel, ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel>();
  scope.Bind<BattlePassCorePremiumRewardsBehaviour>().As<ui::IAfterWindowSwitchListener>();
  scope.Bind<BattlePassCoreHelper>().As<IBattlePassCoreHelper>();
  scope.Bind<BattlePassLevelFailWarning>().As<board::ILevelFinishFailWarning>();
  engine::GameObject* parent = &root;
  // Bound by interface, with a factory that supplies what the container cannot work out: the
  // scene's root as parent and the path of the bubble's template.
  scope.Bind<BattlePassLevelFailWarningViewFactory>().As<IBattlePassWarningBubbleViewFactory>().FromFactory(
      [parent](Scope& s) {
        return std::make_unique<BattlePassLevelFailWarningViewFactory>(s.Resolve<engine::TemplateLibrary>(), *parent,
                                                                       "ui/battle_pass/warning_bubble");
      });
  InstallContent(scope, folder);
  // The level binds the preview without IDisposable, unlike the home's controller, so nothing here
  // is cleaned up for it when the scene ends.
  scope.Bind<BattlePassCorePreviewController>().As<IBattlePassPreviewController>();
}

// Stands in for parts of the home and level installers. MetaBattlePassInstaller binds both
// interfaces and CoreBattlePassInstaller binds the preview, so a scene listing this one beside
// either would hold two bindings for the same interface.
void CommonBattlePassEventMetaStaffInstaller(Scope& scope) {
  scope.Bind<BattlePassCorePreviewController>().As<IBattlePassPreviewController>();
  scope.Bind<BattlePassCutsceneController>()
      .As<IBattlePassCutsceneController, contracts::ICutsceneAnalyticsEventSender, engine::IDisposable>();
}

void BattlePassEndLevelLauncherInstaller(Scope& scope) {
  // The launcher goes through BindSOLauncher instead of a plain Bind, with a name equal to the one
  // RegisterSceneInstallers gives this installer. It is bound as ICoreEndLauncher for the end
  // sequence and hears window switches on both sides.
  board::BindSOLauncher<BattlePassEndLevelLauncher>(scope, "BattlePassEndLevelLauncherInstaller")
      .As<board::ICoreEndLauncher, ui::IAfterWindowSwitchListener, ui::IBeforeWindowSwitchListener,
          engine::IDisposable>();
}

// Registers all three component sets whatever the scene, while the scene installers register just
// the sets their own views use: the general one at home, plus the shop's or the level's in the
// other two.
void BattlePassFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBattlePassComponents(templates);
  RegisterBattlePassLevelComponents(templates);
  RegisterBattlePassShopComponents(templates);
}

void BattlePassFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // BindBattlePassStorage is handed over, not called, so the list decides when the binding is
  // made. The order of Add calls across features sets the record's place.
  storages.Add(BattlePassStorage::StorageKey, BindBattlePassStorage);
}

void BattlePassFeatureInstaller::AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext&) {
  // The in-run record goes to the separate virtual list under a plain name; unlike the saved
  // record, it has no data type registered for the saved-state view.
  virtualStorages.Add("BattlePassVirtualStorage",
                      [](Scope& scope) { scope.Bind<BattlePassVirtualStorage>().As<IBattlePassVirtualStorage>(); });
}

void BattlePassFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  // With contentDir "data" the reward tables are looked for at
  // "data/battle_pass/season_rewards.json"; the file is not opened until the reward-table provider
  // is built.
  GlobalBattlePassInstaller(scope, context.contentDir + "/battle_pass/season_rewards.json");
}

void BattlePassFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                         const app::FeatureContext& context) {
  // The strings are the names by which installers are looked up, so renaming one means changing
  // the scenes that list it. This is the one entry whose name differs from its function's.
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { BattlePassPatchesInstaller(s); });
  registry.Register("MetaBattlePassInstaller",
                    [folder = context.contentDir + "/battle_pass"](Scope& s, engine::GameObject& root) {
                      MetaBattlePassInstaller(s, root, folder);
                    });
  registry.Register("TutorialBattlePassInstaller",
                    [](Scope& s, engine::GameObject&) { TutorialBattlePassInstaller(s); });
  registry.Register("CommonBattlePassInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonBattlePassInstaller(s, root); });
  registry.Register("CoreBattlePassInstaller",
                    [folder = context.contentDir + "/battle_pass"](Scope& s, engine::GameObject& root) {
                      CoreBattlePassInstaller(s, root, folder);
                    });
  registry.Register("CommonBattlePassEventMetaStaffInstaller",
                    [](Scope& s, engine::GameObject&) { CommonBattlePassEventMetaStaffInstaller(s); });
  registry.Register("BattlePassEndLevelLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { BattlePassEndLevelLauncherInstaller(s); });
}

}  // namespace events
