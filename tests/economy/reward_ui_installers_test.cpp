/*
 * Puts the reward screen together with the real installers and plays one reward through it, from
 * the controller call to the credited items. A project scope holds the storages and the
 * transactions; a scene scope nested in it holds the windows, the bubble and the launchers. The
 * reward is remembered first, then opens in the window stack, and a click on the touch blocker
 * leads to the credit, after which it is forgotten. The project scope is built before the scene
 * scope is filled, and the scene scope is disposed before its parent.
 */
#include "economy/reward_ui/reward_ui_installers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "currency_test_support.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_state/reward_state_installers.h"
#include "economy/reward_state/triggered_rewards.h"
#include "economy/reward_ui/confirm_purchase_window.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_window.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "fakes/storage_transactions.h"
#include "reward_state_test_support.h"
#include "reward_ui_test_support.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/windows_installer.h"

namespace economy {
namespace {

using engine::di::Own;
using engine::di::Scope;

// CurrentScene and NextScene give the same value, so to a reader the switch looks finished as soon
// as Activate has stored it.
class InstallerSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return next; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType sceneType) override {
    next = sceneType;
    // Raised after next is set, so a listener that asks for the scene from inside the event gets
    // the new one.
    OnBeforeSwitch.Raise();
  }
  app::ESceneType next = app::ESceneType::None;
};

class OneCanvas : public ui::ICanvasUIProvider {
 public:
  explicit OneCanvas(engine::GameObject& root) : _root(root) {}
  // Each element type gets the same root, so whatever attaches itself through the provider ends up
  // under a single object.
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType) override { return &_root; }

 private:
  engine::GameObject& _root;
};

class NoFlights : public economy::IMovementEffectFactory {
 public:
  // A flight request throws and so fails the test: this reward has to be credited without a
  // movement effect.
  economy::IMovementEffect& CreateMovement(ECurrencyType) override { throw std::logic_error("no flight expected"); }
};

class InstallerIcons : public ICurrencyIconProvider {
 public:
  // Answers within the call and with one path for all currencies, so no frame has to pass before
  // an icon is known.
  void GetIcon(ECurrencyType, IconCallback onCallback) override { onCallback("sprites/currency/coin"); }
  bool IsCurrencyHasIcon(ECurrencyType) override { return true; }
};

TEST(RewardUiInstallers, RewardShownThroughTheControllerOpensInTheStackAndIsCreditedOnce) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterRenderComponents(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  InstallerSwitcher switcher;
  currency_test::FakeConfigDatabase config;
  reward_state_test::FlagConditions conditions;

  fakes::CountingTransactions transactions;
  Scope project("project");
  // The bound objects are locals declared before the scope, so they are destroyed after it and
  // outlive what was built on them.
  project.BindInstance(transactions).As<storage::IStorageTransactions>();
  project.BindInstance(templates);
  project.BindInstance(app.GetScene());
  project.BindInstance(switcher).As<app::IContextSwitcherController>();
  project.BindInstance(config).As<config::IConfigDatabase>();
  ui::GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
  BindTriggeredRewardStateStorage(project);
  BindRewardMemoryStorage(project);
  project.Build();
  // Comes after Build, so whatever subscribed to the switcher while the project scope was being
  // built hears this switch.
  switcher.Activate(app::ESceneType::MetaStory);

  auto& root = app.GetScene().CreateObject("MetaStory");
  // The installers below receive this object as the parent of their UI, so it gets its
  // RectTransform before they run.
  root.AddComponent<engine::RectTransform>();
  currency_test::FakeLocalization localization;
  localization.texts = {{"UI/REWARD_SCREEN_TITLE", "You got!"}};
  currency_test::FakeAudio audio;
  startup::BuiltinAtlasedSpritesController atlased;
  reward_ui_test::Behaviours behaviours;
  reward_ui_test::Granted granted;
  OneCanvas canvas(root);
  NoFlights flights;
  InstallerIcons icons;
  {
    // Names the project scope as parent, which is how the memory storage bound there is resolved
    // from the scene further down. The braces end the scene's life before the project scope is
    // disposed.
    Scope scene("scene", &project);
    ui::WindowEventsInstaller(scene);
    scene.Bind<app::InitializeMediator>()
        .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>();
    scene.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
    scene.BindInstance(localization).As<contracts::ILocalization>();
    scene.BindInstance(audio).As<contracts::ICommonAudioController>();
    scene.BindInstance(atlased).As<contracts::IFetchablesAtlasedController>();
    scene.BindInstance(behaviours).As<ICurrencyBehaviourModelProvider>();
    // One object stands behind both grant interfaces, so the count of granted items covers
    // ordinary and pending grants together.
    scene.BindInstance(granted).As<ICurrencyObtainHandler, IPendingRewardObtainHandler>();
    scene.BindInstance(canvas).As<ui::ICanvasUIProvider>();
    scene.BindInstance(flights).As<economy::IMovementEffectFactory>();
    scene.BindInstance(icons).As<ICurrencyIconProvider>();
    scene.BindInstance(conditions).As<config::IConditionsChecker>();
    scene.Bind<RewardsController>().As<IRewardsController>().With<ui::IUiController, IRewardWindow>();
    ui::CommonWindowsInstaller(scene, root, DINER_CONTENT_DIR);
    RewardsUiInstaller(scene, DINER_CONTENT_DIR);
    CommonRewardWindowInstaller(scene, root);
    CommonConfirmPurchaseInstaller(scene, root);
    CommonRewardBubbleInstaller(scene, root);
    RewardMemoryInstaller(scene);
    RewardMemoryLauncherInstaller(scene);
    TriggeredRewardInstaller(scene);
    scene.Build();
    scene.Resolve<app::InitializeMediator>().Initialize();

    // Everything the installers bind resolves.
    EXPECT_NE(scene.TryResolve<IRewardItemAnimator>(), nullptr);
    EXPECT_NE(scene.TryResolve<IConfirmPurchaseController>(), nullptr);
    EXPECT_NE(scene.TryResolve<IRewardBubbleController>(), nullptr);
    EXPECT_NE(scene.TryResolve<ITriggeredRewardProvider>(), nullptr);
    // The count is exact: an installer that stops binding its launcher, or binds one twice,
    // changes it.
    EXPECT_EQ(scene.ResolveAll<app::IEventLauncher>().size(), 2u);

    auto& ui = scene.Resolve<ui::IUiController>();
    auto& rewards = scene.Resolve<IRewardsController>();
    auto& memory = scene.Resolve<IRewardMemoryStorage>();
    int after = 0;
    auto subscription = rewards.OnAfterRewardShow.Subscribe([&](RewardInfoPtr) { ++after; });
    // Three lines make the window choose its group of three slots, and the coins come first, so
    // slot 0 must read "x500".
    const auto reward = std::make_shared<const RewardInfo>(
        "Debug", EVisualDataTypeId::Daily,
        std::vector<CurrencyItemData>{{ECurrencyType::Coin, 500}, {ECurrencyType::Star, 3}, {ECurrencyType::Tool1, 2}});
    rewards.ShowRewardSingle(reward);
    // Checked before the first step, so the reward has to be stored inside ShowRewardSingle itself
    // and not by a later frame.
    EXPECT_TRUE(memory.ContainsReward(reward)) << "remembered before the window opens";
    app.Step(30);
    ASSERT_EQ(ui.Current(), ui::EWindowType::RewardUniversal);
    auto& view = scene.Resolve<ui::LazyView<RewardWindowView>>().Get();
    EXPECT_EQ(view.Title(), "You got!");
    // Walks all groups rather than picking one, so a second group left visible by mistake would be
    // counted as well.
    int shownGroups = 0;
    for (auto* group : view.RewardGroups())
      if (group->IsVisible()) {
        ++shownGroups;
        EXPECT_EQ(group->GetMaxDisplayAmount(), 3u);
        EXPECT_EQ(group->Items()[0]->Text(), "x500");
      }
    EXPECT_EQ(shownGroups, 1);

    auto& touch = scene.Resolve<ui::ScreenTouchBlockerView>();
    EXPECT_TRUE(touch.IsButtonInteractable()) << "every tap reaches the blocker";
    // These steps carry the window past its first second, in which taps are ignored. The 60 steps
    // after the click cover the delay of about 0.9 s between an accepted tap and the credit.
    app.Step(60);
    touch.OnScreenButtonClick();
    app.Step(60);
    EXPECT_EQ(granted.items.size(), 3u);
    EXPECT_EQ(after, 1);
    // The counterpart of the check made before the window opened: once the reward is obtained, the
    // storage no longer holds it.
    EXPECT_FALSE(memory.ContainsReward(reward));
    app.Step(30);
    EXPECT_EQ(ui.Current(), ui::EWindowType::MainWindow);
    EXPECT_FALSE(touch.IsButtonInteractable());
    // The click handler is called directly although the button is no longer interactable. The
    // count staying at 3 shows that nothing waits for a tap any more.
    touch.OnScreenButtonClick();
    app.Step(60);
    EXPECT_EQ(granted.items.size(), 3u);
    scene.Dispose();
  }
  project.Dispose();
}

}  // namespace
}  // namespace economy
