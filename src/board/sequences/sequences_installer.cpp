/*
 * Binds the level's step sequences into the dependency container. At project level the designer's
 * sequence lists are read from disk once and stored as an instance; at scene level named
 * installers bind the individual steps, the enum-driven sequences and the streak tracker. The
 * enum-driven database is built from that stored instance, so the project installation has to come
 * first.
 */
#include "board/sequences/sequences_installer.h"

#include <stdexcept>

#include "app/fibers.h"
#include "app/launcher.h"
#include "board/goals/core_quit_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/sequences/core_launchers.h"
#include "board/sequences/core_step_launchers.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/level_sequences.h"
#include "board/sequences/single_triggers.h"
#include "board/sequences/so_launcher.h"
#include "config/conditions/conditions_storage.h"
#include "engine/di/container.h"
#include "storage/player_records.h"

namespace board {

using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

void BindLevelSequences(Scope& scope) {
  scope.Bind<SOLauncherSequenceExecutor>().As<ISOLauncherSequenceExecutor, engine::IDisposable>();
  // The steps are the scene's own; their installers gave them their Order as they were
  // made, before the storage sorts them.
  scope.Bind<SOLauncherStorage>().As<ISOLauncherStorage>().With<Own<ICoreBeginLauncher>, Own<ICoreEndLauncher>>();
  // One data object behind an interface, through which the end steps share their flags.
  scope.Bind<SOLauncherData>().As<ISOLauncherData>();
  scope.Bind<SOLauncherController>().As<app::ICommonInitializable, engine::IDisposable>();
}

void WaitCurtainsLauncherInstaller(Scope& scope) {
  // The name passed here is the one the step's Order is found by, and it matches the name
  // registered for the scene below. Renaming one means renaming the others and the scene data.
  BindSOLauncher<WaitCurtainsLauncher>(scope, "WaitCurtainsLauncherInstaller")
      .As<ICoreBeginLauncher, IWaitCurtainsLauncher, engine::IDisposable>();
}

void RunCoreLauncherInstaller(Scope& scope) {
  BindSOLauncher<RunCoreLauncher>(scope, "RunCoreLauncherInstaller").As<ICoreBeginLauncher, engine::IDisposable>();
}

void CloseAllUILauncherInstaller(Scope& scope) {
  // Also bound as a window switch listener, because this step has to hear about window changes
  // while it runs.
  BindSOLauncher<CloseAllUILauncher>(scope, "CloseAllUILauncherInstaller")
      .As<ICoreEndLauncher, ui::IAfterWindowSwitchListener, engine::IDisposable>();
}

void CoreStoryProgressLauncherInstaller(Scope& scope) {
  // Bound under two roles: as an end step it takes part in the sequence, and as the progress
  // launcher it can be asked for directly.
  BindSOLauncher<CoreStoryProgressLauncher>(scope, "CoreStoryProgressLauncherInstaller")
      .As<ICoreProviderProgressLauncher, ICoreEndLauncher, engine::IDisposable>();
}

void CoreLaunchersInstaller(Scope& scope) {
  scope.Bind<LauncherSequenceExecutor>().As<ILauncherSequenceExecutor>();
  scope.Bind<LauncherStorage>().As<ILauncherStorage>().With<Own<ICoreLauncher>>();
  // A factory is used because the constructor takes the lists themselves, not the
  // LevelSequencesData that holds them. They are resolved when the database is made, not while
  // binding.
  scope.Bind<LauncherSequenceDatabase>().As<ILauncherSequenceDatabase>().FromFactory(
      [](Scope& s) { return std::make_unique<LauncherSequenceDatabase>(s.Resolve<LevelSequencesData>()._sequences); });
}

void CoreSingleTriggersInstaller(Scope& scope) {
  // NonLazy creates the tracker without anyone asking for it. Its constructor does the
  // subscribing, so left lazy it would miss finished levels.
  scope.Bind<CoreSingleTriggersTracker>().As<engine::IDisposable>().NonLazy();
}

void SequencesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  auto read = LoadLevelSequencesData(context.contentDir + "/board/level_sequences.json");
  // The exception carries the reader's own error text, and nothing has been bound at this point.
  if (!read) throw std::runtime_error("SequencesFeatureInstaller: " + read.Error().Text());
  scope.BindInstance(std::make_unique<LevelSequencesData>(std::move(*read)));
}

// Registering only stores the functions under their names; the bindings are made when one is
// called with a scene's scope. The scene object is ignored, as none of these steps creates a view.
void SequencesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("WaitCurtainsLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { WaitCurtainsLauncherInstaller(s); });
  registry.Register("RunCoreLauncherInstaller", [](Scope& s, engine::GameObject&) { RunCoreLauncherInstaller(s); });
  registry.Register("CloseAllUILauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CloseAllUILauncherInstaller(s); });
  registry.Register("CoreStoryProgressLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreStoryProgressLauncherInstaller(s); });
  registry.Register("CoreLaunchersInstaller", [](Scope& s, engine::GameObject&) { CoreLaunchersInstaller(s); });
  registry.Register("CoreSingleTriggersInstaller",
                    [](Scope& s, engine::GameObject&) { CoreSingleTriggersInstaller(s); });
}

}  // namespace board
