#pragma once
// The end of a won level: the completion show, the level reward and its window.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace board {

// Template component types "PreWinView", "TapToContinueView", "LevelRewardWindowView",
// "PlayLevelPanelView" and "RewardView".
void RegisterLevelRewardComponents(engine::TemplateLibrary& library);

// The completion end step: the two views (made under `root` on first use), CompletionWindow
// (ICompletionWindow, IWindow, IAttachableUiElement), TapToContinueWindow (IWindow,
// IAttachableUiElement) and CompletionLauncher (ICoreEndLauncher,
// IAfterWindowSwitchListener, IDisposable; its Order from the sequence list). Needs
// IUiController, ICoreCurrentLevelRewardProvider, ISOLauncherData, ILevelModel,
// ILevelGoalModel, the bindings of CoreCompletionInstaller, IInteractionContext,
// IVisualEffectsController, IFieldAnimationController, IBlockAnimatorMediator,
// IFiberManager, IStateMechanicController, ISeedRandom, engine::IInput,
// ICoreAudioController and ILocalization; uses ICoreLevelGoalsPanelViewMovesAnimator
// when bound.
void CompletionLauncherInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                 std::string completionView = "ui/windows/level_completion",
                                 std::string tapToContinueView = "ui/windows/tap_to_continue");

// Story levels: StoryLevelRewardProvider (ICoreCurrentLevelRewardProvider). Needs ILevelModel.
void CoreStoryLevelRewardProviderInstaller(engine::di::Scope& scope);

// The level-reward end step: LevelRewardLauncher (ICoreEndLauncher, IDisposable; its
// Order from the sequence list). Needs IUiController, ILevelRewardWindow,
// ICoreCurrentLevelRewardProvider, IFiberManager, ILevelContextProvider and
// ILevelDataProvider.
void LevelRewardLauncherInstaller(engine::di::Scope& scope);

// The level-reward parts: the icon table of `iconDatabasePath` (a bad file is logged and
// gives no icons), the window view (made under `root` on first use), LevelRewardWindow
// (ILevelRewardWindow, IWindow, IAttachableUiElement, IDisposable), CoinsRewardProvider
// (ICoinsRewardProvider, IDisposable), RewardViewFactory over the row template
// `rewardView`, RewardIconFactory and RewardIconDataProvider. Needs
// ICoreAudioController, IVictoryController, ILevelModel, ILevelGoalModel,
// ICoreCurrentLevelRewardProvider, ISaveRewardStorage, ICoreProviderProgressLauncher,
// IBoostersActivationController, IRewardItemAnimator, IRewardItemTargetController,
// IFiberManager and ISOLauncherData; uses IRedorevBubbleController and ICoinsPanel when
// bound.
void CoreLevelRewardInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& iconDatabasePath,
                              std::string levelRewardView = "ui/windows/level_reward",
                              std::string rewardView = "ui/level_reward/reward_row");

class LevelRewardFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CompletionLauncherInstaller", "CoreStoryLevelRewardProviderInstaller",
  // "LevelRewardLauncherInstaller" and "CoreLevelRewardInstaller" (its icons from
  // content/board/level_reward.json).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
