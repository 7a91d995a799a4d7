#pragma once
// The level scene's composition root: the board's own core (model, loader, the move loop
// with its state switches and interaction context, the scene's routine handles) and the
// least begin of a level. Every other feature of the level scene comes with an installer
// of its own, listed by the scene template (content/templates/scenes/core_story.json).

#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "board/sequences/so_launcher_context.h"
#include "engine/scene/scene.h"

namespace board {

void CoreStartInstaller(engine::di::Scope& scope);

// The scene's sequence lists, designer data on the scene template's root: the launcher
// installers of a level's begin and of its end, each step taking its place in its list as
// its Order, and further installers that run after them. In a template:
// {"type": "CoreSOLaunchersInstaller", "_sequencesBeginLevel": "A, B", "_sequencesEndLevel":
// "C, D", "_assetObjectInstallers": "E"}.
class CoreSOLaunchersInstaller : public engine::Component {
 public:
  CoreSOLaunchersInstaller(std::vector<SOLauncherContext> sequencesBeginLevel,
                           std::vector<SOLauncherContext> sequencesEndLevel,
                           std::vector<std::string> assetObjectInstallers);

  // Orders each list's contexts by their index (0, 1, 2 ... within each list), binds the
  // scene's orders, runs the begin installers and then the end installers, binds the
  // sequences (BindLevelSequences) and then runs the further installers. A name the
  // registry lacks throws std::runtime_error naming the scene and the name.
  void InstallBindings(engine::di::Scope& scope, engine::GameObject& root, const app::InstallerRegistry& registry);

  const std::vector<SOLauncherContext>& SequencesBeginLevel() const { return _sequencesBeginLevel; }
  const std::vector<SOLauncherContext>& SequencesEndLevel() const { return _sequencesEndLevel; }
  const std::vector<std::string>& AssetObjectInstallers() const { return _assetObjectInstallers; }

 private:
  std::vector<SOLauncherContext> _sequencesBeginLevel;
  std::vector<SOLauncherContext> _sequencesEndLevel;
  std::vector<std::string> _assetObjectInstallers;
};

class LevelSceneFeatureInstaller : public app::FeatureInstaller {
 public:
  // The template component "CoreSOLaunchersInstaller"; an installer named in both
  // sequence lists, or twice in one, is a template error.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreStartInstaller" and "CoreSOLaunchersInstaller" (over the scene root's lists; a
  // level scene without them is an error naming the scene).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
