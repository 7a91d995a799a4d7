#pragma once
// The frame's entry: the global settings, the main-loop dispatch, the ordered
// initialisation, the routine managers, the internet check, the resource provider, game
// time, the launcher queue and the scene switcher (project scope), and each scene's own
// frame services (SharedInstaller).

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace app {

// Every scene scope: its own routine runner, dispatcher, registry, timers,
// initialisation mediator and unload controller. Other features add their every-scene
// parts under the same name.
void SharedInstaller(engine::di::Scope& scope, engine::GameObject& root);

class FrameFeatureInstaller : public FeatureInstaller {
 public:
  // Project scope: GlobalSettingsData; the run's shared random source; the dispatcher
  // and the initialisation mediator (created at once), the project routine manager, the
  // release of unused textures, the internet check, the resource provider; game time (GlobalDateTimeInstaller, over the
  // saved clock offset the save layer binds); the launcher queue; the scene switcher over the scenes of `context`
  // (ContextSwitcherSceneInstaller; needs the curtains, the interface sounds and the
  // scene runner bound).
  void InstallProject(engine::di::Scope& scope, const FeatureContext& context) override;
  // The small shared scene components (CopyValuesComponent, SetTransparencySortMode).
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "SharedInstaller".
  void RegisterSceneInstallers(InstallerRegistry& registry, const FeatureContext& context) override;
};

}  // namespace app
