#include "startup/remote_level_steps_installer.h"

#include "engine/di/container.h"
#include "startup/not_ordered_launchers.h"

namespace startup {

using engine::di::All;

void NotOrderedLaunchersInstaller(engine::di::Scope& scope) {
  scope.Bind<NotOrderedLaunchersStartController>().As<IOrderedLauncher>().With<All<INotOrderedLauncher>>();
  scope.Bind<NotOrderedLaunchersWaitController>().As<IOrderedLauncher>().With<All<INotOrderedLauncher>>();
}

}  // namespace startup
