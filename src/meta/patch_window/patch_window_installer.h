#pragma once
// Bindings of the patch window: where the save patches' refunds meet the player.

#include <string>

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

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

}  // namespace meta
