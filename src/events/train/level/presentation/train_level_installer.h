#pragma once
// The train's level scene (CoreTrain), listed by content/templates/scenes/core_train.json
// beside the shared board installers.

#include <string>

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

// The train's level naming, level reward, lives (IHealthController over the train's
// saved lives), extra moves for coins only and the state mediator.
void CoreTrainInstaller(engine::di::Scope& scope);
// The level scene's lives of a train level: a life at the first move, back on a win.
void CoreTrainHealthInstaller(engine::di::Scope& scope);
// The board's background of kind EventTrain, by the run's progress.
void CoreTrainLevelBackgroundInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                       const std::string& contentDir);
// The level to load: the run's current level.
void CoreEventTrainLevelLoadingInstaller(engine::di::Scope& scope);
// The story's quit window, leading back to the train's home scene.
void CoreTrainQuitInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The end steps: the level-complete window, and the won level counted in the run.
void CoreTrainCompletionLaunchersInstaller(engine::di::Scope& scope, engine::GameObject& root);
void CoreTrainProgressLauncherInstaller(engine::di::Scope& scope);

}  // namespace events
