#pragma once
// The level scene's composition root: the board's own core (model, loader, the move loop
// with its state switches and interaction context, the scene's routine handles) and the
// least begin of a level. Every other feature of the level scene comes with an installer
// of its own, listed by the scene template (content/templates/scenes/core_story.json).

#include "app/feature_installer.h"

namespace board {

void CoreStartInstaller(engine::di::Scope& scope);

// The begin of a level (least form: load the level, then run the move loop).
void CoreSOLaunchersInstaller(engine::di::Scope& scope);

class LevelSceneFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreStartInstaller" and "CoreSOLaunchersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
