#pragma once
// The frame's entry: the global settings, the main-loop dispatch, the ordered
// initialisation, the routine managers, the internet check, the resource provider, game
// time, the launcher queue and the scene switcher (project scope), and each scene's own
// frame services (SharedFrameInstaller, SharedUnloadInstaller).

#include "app/feature_installer.h"

namespace engine {
class GameObject;
}

namespace app {

// The frame's parts of every scene scope's SharedInstaller (the composition runs them
// in their place among the other features' parts): the scene's routine runner, its
// initialisation mediator, registry, dispatcher and fixed-step timer ...
void SharedFrameInstaller(engine::di::Scope& scope);
// ... and, after the scene's texts and sprites, its unload controller.
void SharedUnloadInstaller(engine::di::Scope& scope);

// The frame's parts of the project installer (the composition runs them in their place
// among the other features' parts): the run's shared random source, the dispatcher and the
// initialisation mediator (created at once), the project routine manager, the release of
// unused textures and the internet check ...
void ProjectFrameInstaller(engine::di::Scope& scope, const FeatureContext& context);
// ... and, after the configuration serializer, the resource provider over the content folder.
void ProjectResourceInstaller(engine::di::Scope& scope, const FeatureContext& context);
// Project scope: the run's settings (`context.settings`) as an instance.
void BindGlobalSettingsData(engine::di::Scope& scope, const FeatureContext& context);

class FrameFeatureInstaller : public FeatureInstaller {
 public:
  // Project scope: game time (GlobalDateTimeInstaller, over the
  // saved clock offset the save layer binds); the launcher queue; the scene switcher over the scenes of `context`
  // (ContextSwitcherSceneInstaller; needs the curtains, the interface sounds and the
  // scene runner bound).
  void InstallProject(engine::di::Scope& scope, const FeatureContext& context) override;
  // The small shared scene components (CopyValuesComponent, SetTransparencySortMode).
  void RegisterComponents(engine::TemplateLibrary& templates) override;
};

}  // namespace app
