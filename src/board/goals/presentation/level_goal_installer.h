#pragma once
// The goals' entry: the goal model, the counting of board events, the win and loss
// decision and the flying goal icons of a level scene.

#include <string>

#include "app/feature_installer.h"

namespace board {

struct GoalsContent;

// LevelGoalModel as ILevelGoalModel and a level initialisation step. Needs nothing from
// other areas.
void CoreLevelGoalModelInstaller(engine::di::Scope& scope);

// Binds, each as one instance under all its interfaces: the icon table, VictoryController,
// GoalIconProvider, LevelGoalModel (as CoreLevelGoalModelInstaller), GoalController
// (made with the scene), GoalCountedViews (which shows its counted blocks),
// GoalDataController, GoalViewDataController, GoalViewController and GoalAnimator. Needs
// from the scene: the board (ILevelModel), its view (ILevelViewController) and its view
// progress (IBlockViewProgress), the interaction context, the damage door and the single
// and double activation controllers, the block-clip waiter (IBlockWaiteAnimationAnimator),
// the board settings (BlockModelSettingsDatabaseAsset), the board sounds, the fibers and
// the clock (engine::ITimeSource). Uses when bound: the goals panel (ILevelGoalPanel) and
// the flight views (IGoalVisualEffectsFactory) -- without them icons land at once --, the
// UI camera, and the goal sources jelly, jam, salvers, tickets, collectors, completion
// boosters and the coin reward.
void CoreGoalInstaller(engine::di::Scope& scope, GoalsContent content);
// The same with content/board/goals.json; a file that does not read leaves icons landing
// at once, after an error line.
void CoreGoalInstaller(engine::di::Scope& scope, const std::string& contentDir);

class LevelGoalFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreGoalInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
