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

// The HUD panels and windows, the lives, the start sequence and its steps, the tables'
// controllers, the over state, the after-purchase and reset controllers.
void MetaTrainInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The dining car with its tables and guests, made under the scene's root.
void MetaTrainSceneInstaller(engine::di::Scope& scope, engine::GameObject& root);
// The play panel and the shared briefing with the train's context and title.
void MetaTrainPlayCoreInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& goalsContent);
// The progress bar with its reward boxes.
void MetaTrainRewardInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace events
