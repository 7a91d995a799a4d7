#pragma once
// The train's home scene (MetaTrain), listed by content/templates/scenes/train.json
// beside the shared frame installers. Each entry builds the scope anew.

#include <string>

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

void RegisterMetaTrainComponents(engine::TemplateLibrary& templates);

// The HUD panels and windows (the coins panel the train's own kind, EventTrainCoinsPanel,
// under the shared one's interfaces), the car's fixed camera, the lives, the start sequence
// and its steps, the tables' controllers, the over state, the after-purchase and reset
// controllers.
void MetaTrainInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The dining car with its tables and guests, made under the scene's root.
void MetaTrainSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Where the train scene's characters and zones come from (files of content/events/train).
struct TrainCharactersContent {
  std::string blueprintsFile;       // the character templates: the train's own character
  std::string navigationFile;       // the aisle the character walks
  std::string animatorsFolder;      // the rigs' animator controllers
  std::string characterGroupsFile;  // the groups the zones' character points name
  std::string triggersFile;         // one trigger group: the car's ambient zones
  std::string triggerPointsFile;    // the zones' character points
};
// The world camera's view, the character factory and registry, the train's character at the
// point of the run's progress, the ambient zones with the idle behaviour and the train's
// scene controller and the zones' loop.
void MetaTrainCharactersInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                  const TrainCharactersContent& content);
// The cutscene player with the step kinds the train's graphs may hold and their eight
// executors (animation, props, removal, animator flag, bubble, wait, turn, emotion), the
// scene's cutscene points (one per progress value, by its decimal name) and the train's
// tutorial settings. Needs the scene's speech for the bubble. The train's cutscene
// database, its provider and the graph loader are bound around it by the caller.
void MetaTrainCutsceneInstaller(engine::di::Scope& scope, const std::string& cutscenePointsFile);
// The play panel and the shared briefing with the train's context and title, the goals'
// icons and the goal panel's animations (files of `contentDir`/board).
void MetaTrainPlayCoreInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);
// The progress bar with its reward boxes and the factory of reward bars.
void MetaTrainRewardInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
