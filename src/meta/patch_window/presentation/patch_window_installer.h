#pragma once
// The entry of the patch window: where the save patches' refunds meet the player.

#include <string>

#include "app/feature_installer.h"

namespace meta {

// The patch window's view component, "PatchView".
void RegisterPatchWindowComponents(engine::TemplateLibrary& templates);

// Home scene: LazyView<PatchView> from `patchView` under `root`; PatchWindow (IWindow,
// IAttachableUiElement, IPatchWindow) and PatchWindowLauncher (IEventLauncher,
// ILauncher, IAfterWindowSwitchListener), both over every IPatchWindowShow of the
// scene. Needs TemplateLibrary, IUiController, IFiberManager, ICurrencyStorage and
// IContextSwitcherController.
void PatchWindowInstaller(engine::di::Scope& scope, engine::GameObject& root,
                          std::string patchView = "ui/windows/patch_window");

class PatchWindowFeatureInstaller : public app::FeatureInstaller {
 public:
  // The view component "PatchView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "PatchInstaller": the patch window and its launch step.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
