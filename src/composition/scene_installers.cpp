#include "composition/scene_installers.h"

#include <memory>
#include <stdexcept>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "board/flow/play_level_window.h"
#include "composition/scene_context_runner.h"
#include "composition/title_screen.h"
#include "config/cohort_installer.h"
#include "config/conditions/condition_installers.h"
#include "config/config_installer.h"
#include "config/patches/patch_installer.h"
#include "contracts/localization/localization.h"
#include "economy/currency_conditions.h"
#include "economy/currency_installers.h"
#include "economy/daily/daily_installer.h"
#include "economy/extra_moves/extra_moves_installer.h"
#include "economy/flying/flying_installer.h"
#include "economy/hud/hud_installer.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_state_installers.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/rewards.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "events/battle_pass/battle_pass_installer.h"
#include "meta/buildings/buildings_installer.h"
#include "meta/patch_window/patch_window_installer.h"
#include "meta/quests/quests_installer.h"
#include "shop/shop_installer.h"
#include "shop/special_offers_conditions.h"
#include "startup/preloader_launch_controller.h"
#include "startup/remote_level_steps_installer.h"
#include "startup/startup_installer.h"
#include "ui/curtains.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/ui_installers.h"
#include "ui/windows/windows_installer.h"

namespace composition {

using engine::di::All;
using engine::di::Own;
using engine::di::Scope;

void SharedInstaller(Scope& scope, engine::GameObject&) {
  scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
  scope.Bind<app::InitializeMediator>()
      .As<app::IInitializeMediator>()
      .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>()
      .NonLazy();
  scope.Bind<app::AmbitEventRegisterMediator>()
      .As<app::IAmbitEventMediator, app::IUpdatable, app::IFixedUpdatable, app::IApplicationPauseListener>();
  // The scene's own listeners only: the project's are called by the project dispatcher.
  scope.Bind<app::AmbitEventSceneMediator>()
      .With<engine::Scene, Own<app::IOrderUpdatable>, Own<app::IUpdatable>, Own<app::ILateUpdatable>,
            Own<app::IFixedUpdatable>, Own<app::IApplicationPauseListener>, Own<app::IApplicationFocusListener>,
            Own<app::IApplicationQuitListener>>()
      .NonLazy();
  scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
  scope.Bind<app::UnloadController>().With<All<app::IUnloaded>, app::IContextSwitcherController>().NonLazy();
  ui::WindowEventsInstaller(scope);
}

void PreloaderInstaller(Scope& scope, engine::GameObject&, const std::string& contentDir) {
  config::PreloaderRemoteConfigInstaller(scope);
  config::ABTestInstaller(scope);
  config::PreloaderPatchInstaller(scope);
  startup::PreloaderContentPatchesInstaller(scope);
  meta::PreloaderBuildingsPatchesInstaller(scope);
  shop::PreloaderSpecialOffersPatchesInstaller(scope);
  startup::NotOrderedLaunchersInstaller(scope);
  auto read = startup::PreloaderLaunchController::LoadOrder(contentDir + "/settings/preloader.json");
  // The preloader cannot start the game without its steps: the scene's build stops here.
  if (!read) throw std::runtime_error("PreloaderInstaller: " + read.Error().Text());
  auto order = std::move(*read);
  scope.Bind<startup::PreloaderLaunchController>().As<app::ICommonInitializable>().FromFactory([order](Scope& s) {
    return std::make_unique<startup::PreloaderLaunchController>(s.Resolve<app::ILauncherController>(),
                                                                s.ResolveOwn<app::IOrderedLauncher>(), order);
  });
}

void TitleSceneInstaller(Scope& scope, engine::GameObject& root) {
  const auto* tag = root.GetComponent<SceneTypeTag>();
  const auto type = tag ? tag->Type() : app::ESceneType::None;
  engine::GameObject* rootPtr = &root;
  scope.Bind<TitleScreenController>().As<app::ICommonInitializable>().FromFactory([rootPtr, type](Scope& s) {
    return std::make_unique<TitleScreenController>(
        s.Resolve<engine::TemplateLibrary>(), *rootPtr, type, s.Resolve<app::IContextSwitcherController>(),
        s.Resolve<app::IFiberManager>(), s.Resolve<engine::Application>(), s.Resolve<contracts::ILocalization>(),
        s.Resolve<app::GlobalSettingsData>(), s.TryResolve<startup::PreloaderLaunchController>(),
        s.TryResolve<ui::CurtainsView>(), s.TryResolve<economy::IRewardsController>(),
        s.TryResolve<ui::IUiController>());
  });
}

void RegisterSceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir) {
  registry.Register("SharedInstaller", SharedInstaller);
  registry.Register("CommonConditionInstaller",
                    [](Scope& s, engine::GameObject&) { config::CommonConditionInstaller(s); });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) {
    config::MetaConditionInstaller(s);
    economy::CurrencyConditionsInstaller(s);
    shop::SpecialOffersConditionsInstaller(s);
  });
  registry.Register("CommonCohortInstaller", [](Scope& s, engine::GameObject&) { config::CommonCohortInstaller(s); });
  registry.Register("PreloaderInstaller",
                    [contentDir](Scope& s, engine::GameObject& root) { PreloaderInstaller(s, root, contentDir); });
  registry.Register("CommonWindowsInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    ui::CommonWindowsInstaller(s, root, contentDir);
  });
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject& root) {
    config::PatchInstaller(s);
    meta::PatchWindowInstaller(s, root);
    events::BattlePassPatchesInstaller(s);
    // The buildings', the offers' and the journal's home patches join once those
    // features bind the data their patches read.
  });
  registry.Register("TitleSceneInstaller", TitleSceneInstaller);
  RegisterInterfaceSceneInstallers(registry, contentDir);
  RegisterEconomySceneInstallers(registry, contentDir);
}

void RegisterInterfaceSceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir) {
  registry.Register("CommonCanvasMatchInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { ui::CommonCanvasMatchInstaller(s, contentDir); });
  registry.Register("CommonUIBlueprintInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    ui::CommonUIBlueprintInstaller(s, root, contentDir);
  });
  registry.Register("CommonScreenBlockerInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    ui::CommonScreenBlockerInstaller(s, root, contentDir);
  });
  registry.Register("CommonWindowBlueprintInstaller",
                    [](Scope& s, engine::GameObject& root) { ui::CommonWindowBlueprintInstaller(s, root); });
  registry.Register("CommonTransparentWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { ui::CommonTransparentWindowInstaller(s, root); });
  registry.Register("CommonInfoWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { ui::CommonInfoWindowInstaller(s, root); });
  registry.Register("CommonMovementEffectInstaller", [contentDir](Scope& s, engine::GameObject&) {
    economy::CommonMovementEffectInstaller(s, contentDir);
  });
  registry.Register("CommonCoinInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonCoinInstaller(s, root); });
  registry.Register("CommonHealthPanelInstaller", [contentDir](Scope& s, engine::GameObject& root) {
    economy::CommonHealthPanelInstaller(s, root, contentDir + "/ui/health_panel_icons.json");
  });
  registry.Register("CommonStarInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonStarInstaller(s, root); });
  registry.Register("CommonExtraMovesTokenInstaller",
                    [](Scope& s, engine::GameObject&) { economy::CommonExtraMovesTokenInstaller(s); });
}

void RegisterEconomySceneInstallers(app::InstallerRegistry& registry, const std::string& contentDir) {
  registry.Register("SeedRandomInstaller", [](Scope& s, engine::GameObject&) { board::SeedRandomInstaller(s); });
  registry.Register("RewardsInstaller", [](Scope& s, engine::GameObject&) { economy::RewardsInstaller(s); });
  registry.Register("RewardsUiInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { economy::RewardsUiInstaller(s, contentDir); });
  registry.Register("CommonRewardWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonRewardWindowInstaller(s, root); });
  registry.Register("CommonConfirmPurchaseInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonConfirmPurchaseInstaller(s, root); });
  registry.Register("CommonRewardBubbleInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonRewardBubbleInstaller(s, root); });
  registry.Register("RewardMemoryInstaller", [](Scope& s, engine::GameObject&) { economy::RewardMemoryInstaller(s); });
  registry.Register("RewardMemoryLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { economy::RewardMemoryLauncherInstaller(s); });
  registry.Register("TriggeredRewardInstaller",
                    [](Scope& s, engine::GameObject&) { economy::TriggeredRewardInstaller(s); });
  registry.Register("DailyRewardsInstaller", [](Scope& s, engine::GameObject& root) {
    economy::DailyRewardsInstaller(s, root, "ui/windows/daily_reward_window");
  });
  registry.Register("SharedCurrencyInstaller",
                    [](Scope& s, engine::GameObject&) { economy::SharedCurrencyInstaller(s); });
  registry.Register("CommonSceneCurrencyInstaller",
                    [](Scope& s, engine::GameObject&) { economy::CommonSceneCurrencyInstaller(s); });
  registry.Register("CommonCurrencyExchangerInstaller",
                    [](Scope& s, engine::GameObject& root) { economy::CommonCurrencyExchangerInstaller(s, root); });
  registry.Register("SceneHealthInstaller", [](Scope& s, engine::GameObject&) { economy::SceneHealthInstaller(s); });
  registry.Register("HealthWindowInstaller", [](Scope& s, engine::GameObject& root) {
    economy::HealthWindowInstaller(s, root, "ui/windows/health_window");
  });
  registry.Register("MetaHealthInstaller",
                    [](Scope& s, engine::GameObject&) { economy::MetaHealthInstaller(s, meta::QuestDayFinishEvent); });
  registry.Register("MetaJournalQuestsInstaller",
                    [](Scope& s, engine::GameObject&) { meta::MetaJournalQuestsInstaller(s); });
}

}  // namespace composition
