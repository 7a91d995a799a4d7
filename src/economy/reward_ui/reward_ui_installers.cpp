/*
 * Wires the reward screens into a scene's scope: designer tables first, then the providers and
 * factories that read them, then the windows and bubbles that show rewards.
 * RewardUiFeatureInstaller is the way in; it adds the component types to the template library and
 * registers named installers, whose lambdas do the binding when a scene runs them. The window
 * factories resolve the visual-data and icon providers that RewardsUiInstaller binds, so a scope
 * needs that installer before a window is resolved. The installers also register the component
 * types themselves, so one can be called directly without the feature class.
 */
#include "economy/reward_ui/reward_ui_installers.h"

#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/flying/movement_effect.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/reward_ui/content_buy.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/reward_ui/reward_window.h"
#include "economy/rewards/reward_target.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/change_scope.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

// Runs again for each installer on the same library, so every group is guarded. One type name
// stands for its whole group: once "RewardWindowView" is known, RegisterRewardWindowComponents is
// skipped entirely.
void RegisterRewardUiComponents(engine::TemplateLibrary& library) {
  if (!library.HasComponentType("RewardWindowView")) RegisterRewardWindowComponents(library);
  if (!library.HasComponentType("ConfirmPurchaseWindowView")) RegisterConfirmPurchaseComponents(library);
  if (!library.HasComponentType("RewardBubbleView")) RegisterRewardBubbleComponents(library);
  if (!library.HasComponentType("AnimatableRewardItemView"))
    library.RegisterComponent("AnimatableRewardItemView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<AnimatableRewardItemView>();
                              });
}

void RewardsUiInstaller(Scope& scope, const std::string& contentDir, std::string rewardItemTemplate) {
  RegisterRewardUiComponents(scope.Resolve<engine::TemplateLibrary>());
  // With contentDir "content" the first table is read from
  // "content/economy/reward_visuals/reward_visuals.json".
  const std::string folder = contentDir + "/economy/reward_visuals/";
  // A missing file gives an empty table and installation goes on; RewardVisualDataProvider then
  // answers every kind with its default record.
  scope.BindInstance(
      std::make_unique<RewardVisualDatabaseAsset>(LoadRewardVisualDatabase(folder + "reward_visuals.json")));
  // Duplicates are not checked while loading. A currency with two bursts makes the
  // RewardParticleDataProvider constructor throw, so the error appears when that provider is
  // built.
  scope.BindInstance(
      std::make_unique<RewardParticleDatabaseAsset>(LoadRewardParticleDatabase(folder + "reward_particles.json")));
  scope.BindInstance(std::make_unique<RewardCurrencyIconDatabase>(
      LoadRewardCurrencyIconDatabase(folder + "reward_currency_icons.json")));
  // RewardBoxIconProvider keeps a reference to this table for its default box, so the instance has
  // to outlive the provider.
  scope.BindInstance(
      std::make_unique<RewardBoxIconDatabase>(LoadRewardBoxIconDatabase(folder + "reward_box_icons.json")));
  scope.BindInstance(
      std::make_unique<RewardWindowConfigAsset>(LoadRewardWindowConfig(folder + "reward_window_config.json")));

  scope.Bind<RewardVisualDataProvider>().As<IRewardVisualDataProvider>();
  scope.Bind<RewardParticleDataProvider>().As<IRewardParticleDataProvider>();
  scope.Bind<TemplateBlueprintFactory>().As<IFetchableBlueprintFactory>();
  scope.Bind<RewardParticleFactory>().As<IRewardParticleFactory>();
  scope.Bind<RewardCurrencyIconProvider>().As<IRewardCurrencyIconProvider>();
  scope.Bind<RewardBoxIconProvider>().As<IRewardBoxIconProvider>();
  // Bound under its own type because RewardWindowViewBuilder asks for the concrete factory, not
  // for an interface.
  scope.Bind<GiftBoxView::GiftBoxViewFactory>();
  // The item template is a plain string and not a bound type, so a factory lambda carries it. The
  // lambda is not mutable: each call passes on a copy and the captured name stays intact.
  scope.Bind<RewardUIFactory>().As<IRewardUIFactory>().FromFactory(
      [itemTemplate = std::move(rewardItemTemplate)](Scope& s) {
        return std::make_unique<RewardUIFactory>(s.Resolve<engine::TemplateLibrary>(), s.Resolve<engine::Scene>(),
                                                 itemTemplate);
      });
  scope.Bind<RewardWindowConfigProvider>().As<IRewardWindowConfigProvider>();
  scope.Bind<RewardItemTargetController>().As<IRewardItemTargetController>();
  scope.Bind<RewardItemAnimator>().As<IRewardItemAnimator>();
  scope.Bind<RewardsBuilder>().As<app::ICommonInitializable, app::IInitializable>();
}

namespace {
// Shared by both reward window installers, so a scene with its own window gets the same builder as
// the common one. The builder receives a LazyView, which lets it be constructed before the
// window's template is instantiated.
void BindRewardWindowViewBuilder(Scope& scope) {
  scope.Bind<RewardWindowViewBuilder>().As<IRewardWindowViewBuilder>().FromFactory([](Scope& s) {
    return std::make_unique<RewardWindowViewBuilder>(
        s.Resolve<ui::LazyView<RewardWindowView>>(), s.Resolve<contracts::ILocalization>(),
        s.Resolve<IRewardCurrencyIconProvider>(), s.Resolve<IRewardBoxIconProvider>(),
        s.Resolve<ICurrencyBehaviourModelProvider>(), s.Resolve<GiftBoxView::GiftBoxViewFactory>());
  });
}
}  // namespace

// Binds no IRewardWindow; the scene brings its own. CommonRewardWindowInstaller makes the same
// view and builder bindings itself, so a scope needs only one of the two. This one has no name in
// RegisterSceneInstallers and is reached by a direct call.
void RewardWindowViewInstaller(Scope& scope, engine::GameObject& root, std::string rewardWindowView) {
  RegisterRewardUiComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<RewardWindowView>(scope, root, std::move(rewardWindowView));
  BindRewardWindowViewBuilder(scope);
}

void CommonRewardWindowInstaller(Scope& scope, engine::GameObject& root, std::string rewardWindowView,
                                 bool rewardChest) {
  RegisterRewardUiComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<RewardWindowView>(scope, root, std::move(rewardWindowView));
  scope.Bind<RewardWindow>().As<IRewardWindow, ui::IWindow, ui::IAttachableUiElement>().FromFactory([rewardChest](
                                                                                                        Scope& s) {
    // The pet and decor controllers go through TryResolve, so a scene that sells neither can still
    // build the window. Everything fetched with Resolve has to be bound by the time the window is
    // resolved.
    auto window = std::make_unique<RewardWindow>(
        s.Resolve<ui::LazyView<RewardWindowView>>(), s.Resolve<IRewardWindowViewBuilder>(),
        s.Resolve<app::IFiberManager>(), s.Resolve<IRewardVisualDataProvider>(), s.Resolve<ICurrencyObtainHandler>(),
        s.Resolve<ui::IScreenTouchBlocker>(), s.Resolve<contracts::ICommonAudioController>(),
        s.TryResolve<IPetBuyController>(), s.TryResolve<IDecorBuyController>(),
        s.Resolve<storage::IStorageTransactions>(), s.Resolve<ui::IUiController>());
    // Set before the window leaves the factory, so nobody who resolves it sees it without the
    // chest setting.
    window->ShowRewardChest(rewardChest);
    return window;
  });
  // May follow the window binding that depends on it, because the window's factory looks the
  // builder up only when it runs.
  BindRewardWindowViewBuilder(scope);
}

// Relies on RewardsUiInstaller for IRewardVisualDataProvider and IRewardCurrencyIconProvider.
// Unlike the reward window, the controller's factory asks for no currency obtain handler and no
// storage transactions.
void CommonConfirmPurchaseInstaller(Scope& scope, engine::GameObject& root, std::string confirmPurchaseWindowView) {
  RegisterRewardUiComponents(scope.Resolve<engine::TemplateLibrary>());
  ui::BindSingleElement<ConfirmPurchaseWindowView>(scope, root, std::move(confirmPurchaseWindowView));
  scope.Bind<ConfirmPurchaseWindowController>()
      .As<IConfirmPurchaseWindowController, ui::IWindow, ui::IAttachableUiElement>()
      .FromFactory([](Scope& s) {
        return std::make_unique<ConfirmPurchaseWindowController>(
            s.Resolve<ui::LazyView<ConfirmPurchaseWindowView>>(), s.Resolve<app::IFiberManager>(),
            s.Resolve<IRewardVisualDataProvider>(), s.Resolve<ui::IScreenTouchBlocker>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<IRewardCurrencyIconProvider>(),
            s.Resolve<ICurrencyBehaviourModelProvider>(), s.Resolve<contracts::ICommonAudioController>());
      });
  scope.Bind<ConfirmPurchaseController>().As<IConfirmPurchaseController>();
}

void CommonRewardBubbleInstaller(Scope& scope, engine::GameObject& root, std::string bubbleView,
                                 std::string bubbleTextView) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // Has to come before the two instantiations below, which need the bubble component types to be
  // known to the library.
  RegisterRewardUiComponents(templates);
  // Both bubbles are built while the installer runs, not through a LazyView as the windows are, so
  // their templates must already be in the library.
  auto& plain = ui::InstantiateTemplateView<RewardBubbleView>(templates, bubbleView, root);
  auto& withText = ui::InstantiateTemplateView<RewardBubbleWithTextView>(templates, bubbleTextView, root);
  // The views belong to the scene under `root`, so the scope gets references here, whereas the
  // tables in RewardsUiInstaller are handed over as unique_ptr.
  scope.BindInstance(plain).As<IRewardBubbleView>();
  scope.BindInstance(withText).As<IRewardBubbleWithTextView>();
  scope.Bind<RewardBubbleContentPreviewNotifier>().As<IRewardBubbleContentPreviewNotifier, IContentPreviewNotifier>();
  scope.Bind<RewardBubbleController>().As<IRewardBubbleController, app::IUpdatable, ui::IAttachableUiElement>();
}

void RewardUiFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRewardUiComponents(templates);
}

void RewardUiFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  // Copied because the lambda below outlives this call, while `context` is only a reference
  // parameter.
  const std::string contentDir = context.contentDir;
  registry.Register("RewardsInstaller",
                    [contentDir](Scope& s, engine::GameObject&) { RewardsUiInstaller(s, contentDir); });
  // This and the next two registrations leave the template names at the defaults declared in the
  // header, and the reward window also keeps rewardChest false. A scene that needs other values
  // calls the installer function directly.
  registry.Register("CommonRewardWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonRewardWindowInstaller(s, root); });
  registry.Register("CommonConfirmPurchaseInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonConfirmPurchaseInstaller(s, root); });
  registry.Register("CommonRewardBubbleInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonRewardBubbleInstaller(s, root); });
}

}  // namespace economy
