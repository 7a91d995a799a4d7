#pragma once
// The board loop's entry: its bindings in a level scene, each as one instance
// under all its interfaces.

#include "app/feature_installer.h"

namespace board {

// The mechanic loop, its run switches, the rules' announcements (BoardAnnouncements), the
// interaction context (cell locks and board states) and the match mechanic. The match mechanic needs the board
// (ILevelModel), the match controller (IBlockMatchController) and the damage hold (IBlockStateDamageController) from
// the scene.
void CoreMechanicLoopInstaller(engine::di::Scope& scope);

// The match controller, the shape table and the match search through one origin: the colour
// test, the line detector, the six patterns and their storage, and the search over the table.
// The search needs the board and the damage hold from the scene; the controller also the
// seeded random, the block factory and settings, the announcements, the level view's positions
// (ILevelViewTransform), the merge animator, the damage door and its ignore service, the scene's fibers
// and, when bound, the goals (IGoalDataController).
void CoreBlockMatchInstaller(engine::di::Scope& scope);
// The search alone, without the match controller that carries matches out (scenes and
// tests that bring their own).
void CoreBlockMatchSearchInstaller(engine::di::Scope& scope);

class BoardLoopFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreBlockMatchInstaller"; the move loop comes with CoreStartInstaller.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
