#include "board/level_scene/level_scene_installer.h"

#include "app/fibers.h"
#include "board/flow/presentation/level_flow_installer.h"
#include "board/input/presentation/input_installer.h"
#include "board/loop/loop_installer.h"
#include "board/loop/mechanic.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_loading.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/sequences_installer.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Scope;

void CoreStartInstaller(Scope& scope) {
  CoreLevelModelInstaller(scope);
  CoreLevelLoaderInstaller(scope);
  // The level view with the field and the frame.
  CoreLevelViewInstaller(scope);
  scope.Bind<app::FibersController>().As<app::IFibersController>();
  CoreMechanicLoopInstaller(scope);
  // The level's finish, its fail warning and its attempt are ready before the begin
  // sequence loads the level.
  CoreLevelFinishInstaller(scope);
  CoreLevelAttemptInstaller(scope);
  // The double tap before the swipe: both take their turn in the same step.
  CoreSwapChainsInstaller(scope);
}

// The steps themselves come with their own launcher installers in the scene template.
void CoreSOLaunchersInstaller(Scope& scope) { BindLevelSequences(scope); }

void LevelSceneFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreStartInstaller", [](Scope& s, engine::GameObject&) { CoreStartInstaller(s); });
  registry.Register("CoreSOLaunchersInstaller", [](Scope& s, engine::GameObject&) { CoreSOLaunchersInstaller(s); });
}

}  // namespace board
