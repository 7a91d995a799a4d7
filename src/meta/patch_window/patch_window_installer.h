#pragma once
// Bindings of the patch window: where the save patches' refunds meet the player.

namespace engine::di {
class Scope;
}

namespace meta {

// Home scene: PatchWindow (IPatchWindow; its view, IPatchView, is bound by the window
// system and resolved when the window first opens) and PatchWindowLauncher (IEventLauncher,
// ILauncher, IAfterWindowSwitchListener), over every IPatchWindowShow of the scene.
// Needs IUiController, IFiberManager, ICurrencyStorage and IContextSwitcherController.
void PatchWindowInstaller(engine::di::Scope& scope);

}  // namespace meta
