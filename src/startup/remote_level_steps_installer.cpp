/*
 * Binds the step that starts the side jobs and the step that waits for them, both over the same
 * launcher interface.
 */
#include "startup/remote_level_steps_installer.h"

#include "engine/di/container.h"
#include "startup/not_ordered_launchers.h"

namespace startup {

using engine::di::All;

void NotOrderedLaunchersInstaller(engine::di::Scope& scope) {
  scope.Bind<NotOrderedLaunchersStartController>().As<app::IOrderedLauncher>().With<All<app::INotOrderedLauncher>>();
  scope.Bind<NotOrderedLaunchersWaitController>().As<app::IOrderedLauncher>().With<All<app::INotOrderedLauncher>>();
}

}  // namespace startup
