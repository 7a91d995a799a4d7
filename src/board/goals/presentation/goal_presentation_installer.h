#pragma once
// The goals' presentation in a level scene: the goals panel with its slots, moves
// counter and designer data, the flying icons' views in their pools and the factory
// that picks them, and the builder that fills goal slots. The goal model, counting,
// icons' conductor and victory come from the goals' own installer.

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

struct GoalPanelMovesAnimationConfig;

// "CoreLevelGoalsPanelView", "CoreLevelGoalsPanelVariantView", "GoalView",
// "GoalCustomMovementEffect", "GoalPathMovementEffect" and "GoalMovementEffect".
void RegisterGoalPresentationComponents(engine::TemplateLibrary& templates);

// GoalPanelAnimationsDatabaseAsset as IGoalPanelAnimationsDataProvider, read from
// "<contentDir>/board/goal_panel.json"; answers the same file's moves animation. A bad
// file stops the scene's build, named.
GoalPanelMovesAnimationConfig BindGoalPanelAnimations(engine::di::Scope& scope, const std::string& contentDir);

// In this order: GoalVisualEffectDatabaseAsset ("<contentDir>/board/goal_effects.json");
// GoalPanelAnimationsDatabaseAsset as IGoalPanelAnimationsDataProvider and the
// GoalPanelMovesAnimationConfig ("<contentDir>/board/goal_panel.json");
// CoreLevelGoalsPanelView (also ICoreLevelGoalsPanelView), made now from `panelView`
// under `root`; the pools of GoalCustomMovementEffect and GoalPathMovementEffect views
// (IPoolsManager<...>, IUpdatable) under a new "GoalPool" object of `root`;
// GoalVisualEffectsFactory (IGoalVisualEffectsFactory, IOrderedInitializable);
// LevelRemainingGoalsViewBuilder (ILevelRemainingGoalsViewBuilder); CoreLevelGoalsPanel
// (IPanel, IAttachableUiElement, IAppearablePanel, ILevelGoalPanel, IGoalPanel,
// ILevelLoadingEnd); CoreLevelGoalsPanelViewMovesAnimator
// (ICoreLevelGoalsPanelViewMovesAnimator).
// Needs TemplateLibrary, IVisualEffectsController, ILevelGoalModel, ILevelModel,
// ILevelContextProvider and IPanelAttachSettingsProvider; takes IGoalIconProvider
// (else the built-in drawn icons), ui::IUICamera and engine::Application (the screen)
// where the scene has them. A bad
// designer file or template stops the scene's build, named.
void CoreGoalPresentationInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir,
                                   const std::string& panelView = "board/goals/goals_panel");

class GoalPresentationFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The presentation's part of the level scenes' "CoreGoalInstaller", after the goals'.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
