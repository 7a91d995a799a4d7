/*
 * Registers, by name, a scene installer that binds LevelGoalModel under two interfaces: one
 * through which moves are read and used, one through which a level load sets them.
 */
#include "board/goals/level_goal_installer.h"

#include "board/goals/level_goals.h"
#include "engine/di/container.h"

namespace board {

void CoreLevelGoalModelInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelGoalModel>().As<ILevelGoalModel, ILevelLoaderInitializationOrder>();
}

void LevelGoalFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CoreLevelGoalModelInstaller",
                    [](engine::di::Scope& s, engine::GameObject&) { CoreLevelGoalModelInstaller(s); });
}

}  // namespace board
