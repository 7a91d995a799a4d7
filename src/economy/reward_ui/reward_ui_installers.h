#pragma once
// The reward screens' entry. Each installer names what it needs bound before it.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Registers the template component types of the reward screens once per library.
void RegisterRewardUiComponents(engine::TemplateLibrary& library);

// Every scene scope that shows rewards, the second part of "RewardsInstaller" (after
// CurrencyObtainHandler, RewardGenerator and RewardsController): the designer tables of
// "<contentDir>/economy/reward_visuals/" (reward_visuals.json, reward_particles.json,
// reward_currency_icons.json, reward_box_icons.json, reward_window_config.json) as
// instances, then RewardVisualDataProvider, RewardParticleDataProvider,
// TemplateBlueprintFactory (IFetchableBlueprintFactory), RewardParticleFactory,
// RewardCurrencyIconProvider, RewardBoxIconProvider, GiftBoxView::GiftBoxViewFactory,
// RewardUIFactory (flying icon template `rewardItemTemplate`),
// RewardWindowConfigProvider, RewardItemTargetController, RewardItemAnimator and
// RewardsBuilder (ICommonInitializable), each a single instance.
// Needs: engine::TemplateLibrary, engine::Scene, contracts::IFetchablesAtlasedController,
// ui::ICanvasUIProvider, IMovementEffectFactory (CommonMovementEffectInstaller),
// ICurrencyIconProvider, ICurrencyObtainHandler; takes every IRewardItemTargetPanel
// bound (the HUD panels).
void RewardsUiInstaller(engine::di::Scope& scope, const std::string& contentDir,
                        std::string rewardItemTemplate = "ui/rewards/reward_item");

// The reward window's view (made from `rewardWindowView` under `root` on first use) and
// RewardWindowViewBuilder, for a scene that binds its own reward window.
void RewardWindowViewInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string rewardWindowView);

// Scenes that show rewards, after RewardsUiInstaller: the view (made from
// `rewardWindowView` under `root` on first use), RewardWindow (IRewardWindow, IWindow,
// IAttachableUiElement) and RewardWindowViewBuilder (IRewardWindowViewBuilder).
// Needs: app::IFiberManager, ui::IScreenTouchBlocker, contracts::ICommonAudioController,
// contracts::ILocalization, ICurrencyBehaviourModelProvider, ICurrencyObtainHandler and
// the bindings of RewardsUiInstaller; uses IPetBuyController and IDecorBuyController
// when bound.
// `rewardChest`: the chest screen shows each reward's own chest (RewardWindow::ShowRewardChest).
void CommonRewardWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 std::string rewardWindowView = "ui/windows/reward_window", bool rewardChest = false);

// Scenes that sell, after RewardsUiInstaller: the view (made from
// `confirmPurchaseWindowView` under `root` on first use),
// ConfirmPurchaseWindowController (IConfirmPurchaseWindowController, IWindow,
// IAttachableUiElement) and ConfirmPurchaseController (IConfirmPurchaseController).
// Needs: ui::IUiController, app::IFiberManager, ui::IScreenTouchBlocker,
// contracts::ILocalization, contracts::ICommonAudioController,
// ICurrencyBehaviourModelProvider and the bindings of RewardsUiInstaller.
void CommonConfirmPurchaseInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                    std::string confirmPurchaseWindowView = "ui/windows/confirm_purchase_window");

// Scenes with reward boxes: the two bubble views (made from `bubbleView` and
// `bubbleTextView` under `root` when first resolved), RewardBubbleController
// (IRewardBubbleController, IUpdatable, IAttachableUiElement) and
// RewardBubbleContentPreviewNotifier (IRewardBubbleContentPreviewNotifier,
// IContentPreviewNotifier). Needs: ICurrencyBehaviourModelProvider, ui::IUiController,
// ICurrencyIconProvider.
void CommonRewardBubbleInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 std::string bubbleView = "ui/reward_bubble",
                                 std::string bubbleTextView = "ui/reward_bubble_with_text");

class RewardUiFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterRewardUiComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The presentation's part of "RewardsInstaller" (RewardsUiInstaller),
  // "CommonRewardWindowInstaller", "CommonConfirmPurchaseInstaller",
  // "CommonRewardBubbleInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
