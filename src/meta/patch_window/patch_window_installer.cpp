/*
 * Binds the patch window and its launch step into a scene scope. The feature installer registers
 * PatchWindowInstaller under "PatchInstaller", and running that entry makes both bindings. The
 * launcher is bound from a plain list of dependencies, while the window needs a factory so that
 * its view can be passed as a callback.
 */
#include "meta/patch_window/patch_window_installer.h"

#include <memory>
#include <typeinfo>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "meta/patch_window/patch_window.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::Scope;

void PatchWindowInstaller(Scope& scope) {
  using engine::di::Lazy;
  using engine::di::Own;
  scope.Bind<PatchWindow>().As<config::IPatchWindow>().FromFactory([](Scope& s) {
    // The callback holds its own copy of the Lazy: a reference would dangle as soon as this
    // factory returned.
    Lazy<IPatchView> view(s);
    return std::make_unique<PatchWindow>([view]() -> IPatchView& { return view.Get(); },
                                         s.ResolveOwn<config::IPatchWindowShow>(),
                                         s.Resolve<app::IContextSwitcherController>(), s.Resolve<ui::IUiController>());
  });
  scope.Bind<PatchWindowLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>()
      .With<Own<config::IPatchWindowShow>, ui::IUiController, app::IFiberManager, economy::ICurrencyStorage>();
}

void PatchWindowFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext&) {
  registry.Register("PatchInstaller", [](Scope& s, engine::GameObject&) { PatchWindowInstaller(s); });
}

}  // namespace meta
