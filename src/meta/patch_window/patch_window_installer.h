#pragma once
// The entry of the patch window: where the save patches' refunds meet the player.

#include "app/feature_installer.h"

namespace meta {

// Home scene: PatchWindow (IPatchWindow; its view, IPatchView, is bound by the window
// system and resolved when the window first opens) and PatchWindowLauncher (IEventLauncher,
// ILauncher, IAfterWindowSwitchListener), over every IPatchWindowShow of the scene.
// Needs IUiController, IFiberManager, ICurrencyStorage and IContextSwitcherController.
void PatchWindowInstaller(engine::di::Scope& scope);

class PatchWindowFeatureInstaller : public app::FeatureInstaller {
 public:
  // "PatchInstaller": the patch window and its launch step.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
