/*
 * Registers the template component types of the completion and reward windows and binds the
 * classes behind those windows into a scene's scope. Installers that bind views first make sure
 * the component types are known, and for that they resolve the template library at once, so it
 * must be bound before they run. LevelRewardFeatureInstaller ties installer names to these
 * functions, so a scene can be put together by name.
 */
#include "board/sequences/presentation/reward_installer.h"

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/goals/victory_controller.h"
#include "board/loading/level_data_sources.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/core_audio.h"
#include "board/ports/field_animation_controller.h"
#include "board/ports/goal_panel.h"
#include "board/ports/visual_effects.h"
#include "board/sequences/level_reward_providers.h"
#include "board/sequences/presentation/completion.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/so_launcher_context.h"
#include "contracts/localization/localization.h"
#include "economy/hud/coins_panel.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/clip_player.h"
#include "engine/app/input.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/change_scope.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

// Each factory adds its component to the object being built and then copies the template's
// properties into it. EnsureComponents relies on all these types being registered together, so a
// new type of these windows belongs here too.
void RegisterLevelRewardComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("PreWinView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<PreWinView>();
                              // The view's own current time is passed as the default, so a
                              // template without "animationTime" keeps the value the class starts
                              // with.
                              view.SetAnimationTime(p.GetFloat("animationTime", view.AnimationTime()));
                              return view;
                            });
  library.RegisterComponent("TapToContinueView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<TapToContinueView>();
                            });
  library.RegisterComponent("LevelRewardWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<LevelRewardWindowView>();
                              view.SetPlayLevelFadeout(p.GetString("playLevelFadeout", "Test_WindowClose"));
                              // The clip player is looked up while this component is being
                              // created, so it has to be on the object already at that moment.
                              view.windowAnimation = object.GetComponent<engine::ClipPlayer>();
                              view.hideTextAnimationName = p.GetString("hideTextAnimationName");
                              return view;
                            });
  library.RegisterComponent("PlayLevelPanelView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<PlayLevelPanelView>();
                            });
  library.RegisterComponent(
      "RewardView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<RewardView>();
        view.SetFadeAnimationNames(p.GetString("fadeInAnimationName"), p.GetString("fadeOutAnimationName"));
        return view;
      });
}

namespace {

// "PreWinView" stands for the whole set: if it is registered, the others are taken to be there as
// well. This lets several installers run on one library, with or without RegisterComponents having
// run before, and register the types once.
void EnsureComponents(Scope& scope) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  if (!templates.HasComponentType("PreWinView")) RegisterLevelRewardComponents(templates);
}

}  // namespace

void CompletionLauncherInstaller(Scope& scope, engine::GameObject& root, std::string completionView,
                                 std::string tapToContinueView) {
  EnsureComponents(scope);
  ui::BindSingleElement<PreWinView>(scope, root, std::move(completionView));
  ui::BindSingleElement<TapToContinueView>(scope, root, std::move(tapToContinueView));
  scope.Bind<CompletionWindow>().As<ICompletionWindow, ui::IWindow, ui::IAttachableUiElement>();
  scope.Bind<TapToContinueWindow>().As<ui::IWindow, ui::IAttachableUiElement>();
  // The string equals the name under which RegisterSceneInstallers registers this installer; keep
  // the two the same when renaming.
  BindSOLauncher<CompletionLauncher>(scope, "CompletionLauncherInstaller")
      .As<ICoreEndLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

// Binds no view, so unlike the window installers it needs neither a root object nor
// EnsureComponents.
void CoreStoryLevelRewardProviderInstaller(Scope& scope) {
  scope.Bind<StoryLevelRewardProvider>().As<ICoreCurrentLevelRewardProvider>();
}

void LevelRewardLauncherInstaller(Scope& scope) {
  BindSOLauncher<LevelRewardLauncher>(scope, "LevelRewardLauncherInstaller")
      .As<ICoreEndLauncher, engine::IDisposable>();
}

void CoreLevelRewardInstaller(Scope& scope, engine::GameObject& root, const std::string& iconDatabasePath,
                              std::string levelRewardView, std::string rewardView) {
  EnsureComponents(scope);
  // The file is read while the installer runs, not when an icon is first asked for.
  auto icons = LoadRewardIconDatabase(iconDatabasePath);
  if (!icons) engine::Log::Error("CoreLevelRewardInstaller: " + icons.Error().Text());
  // An asset is bound in either case. After a failed load it is an empty one, so classes that
  // depend on it can still be resolved and the level goes on without icons.
  scope.BindInstance(std::make_unique<RewardIconDatabaseAsset>(icons ? icons.Value() : RewardIconDatabaseAsset{}));
  ui::BindSingleElement<LevelRewardWindowView>(scope, root, std::move(levelRewardView));
  scope.Bind<LevelRewardWindow>().As<ILevelRewardWindow, ui::IWindow, ui::IAttachableUiElement, engine::IDisposable>();
  scope.Bind<CoinsRewardProvider>().As<ICoinsRewardProvider, engine::IDisposable>();
  // A custom factory is needed because the row template's name is a plain string that is not bound
  // in the scope. It is moved into the lambda, and the other two arguments are resolved only when
  // the factory runs, which is why IRewardIconFactory may be bound further down.
  scope.Bind<RewardViewFactory>().As<IRewardViewFactory>().FromFactory([blueprint = std::move(rewardView)](Scope& s) {
    return std::make_unique<RewardViewFactory>(s.Resolve<engine::TemplateLibrary>(), blueprint,
                                               s.Resolve<IRewardIconFactory>());
  });
  scope.Bind<RewardIconFactory>().As<IRewardIconFactory>();
  scope.Bind<RewardIconDataProvider>().As<IRewardIconDataProvider>();
}

// Registers without asking first. A later EnsureComponents finds the types in the same library and
// does nothing.
void LevelRewardFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterLevelRewardComponents(templates);
}

void LevelRewardFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext& context) {
  // The lambdas pass no template names, so scenes installed by name get the default views declared
  // in the header.
  registry.Register("CompletionLauncherInstaller",
                    [](Scope& s, engine::GameObject& root) { CompletionLauncherInstaller(s, root); });
  registry.Register("CoreStoryLevelRewardProviderInstaller",
                    [](Scope& s, engine::GameObject&) { CoreStoryLevelRewardProviderInstaller(s); });
  registry.Register("LevelRewardLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { LevelRewardLauncherInstaller(s); });
  // The path is built now and captured by value, so the lambda does not depend on `context` still
  // existing when a scene is installed. A content directory of "content" gives
  // "content/board/level_reward.json".
  registry.Register("CoreLevelRewardInstaller",
                    [icons = context.contentDir + "/board/level_reward.json"](Scope& s, engine::GameObject& root) {
                      CoreLevelRewardInstaller(s, root, icons);
                    });
}

}  // namespace board
