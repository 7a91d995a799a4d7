#pragma once
// The level's step sequences: the sequence components of the level scene, the launcher
// installers of the steps of this area (each gives its launcher the Order of its place in
// the scene's sequence lists), the enum-driven sequences and the win and loss streaks.

#include "app/feature_installer.h"

namespace board {

// Level scenes: the executor, the storage of both sequences, the flags the end steps
// share and the controller that loads the first level and begins every level. Needs
// ILevelLoader, ILevelContextProvider, IUiController, ILauncherController and the
// scene's IFiberManager; ICoreQuitController when the scene binds one.
void BindLevelSequences(engine::di::Scope& scope);

// The begin steps: waiting for the curtains, and the run step (move loop and, when the
// scene has them, the move hints).
void WaitCurtainsLauncherInstaller(engine::di::Scope& scope);
void RunCoreLauncherInstaller(engine::di::Scope& scope);
// The end steps: back to the main window; the story level raised by one (also the
// story scene's ICoreProviderProgressLauncher).
void CloseAllUILauncherInstaller(engine::di::Scope& scope);
void CoreStoryProgressLauncherInstaller(engine::di::Scope& scope);

// The enum-driven sequences over every bound ICoreLauncher of the scene, with the
// designer's launcher-id lists of the run's LevelSequencesData.
void CoreLaunchersInstaller(engine::di::Scope& scope);

// The win and loss streaks after each finished attempt (needs ILevelFinishController).
void CoreSingleTriggersInstaller(engine::di::Scope& scope);

class SequencesFeatureInstaller : public app::FeatureInstaller {
 public:
  // "<contentDir>/board/level_sequences.json" as LevelSequencesData. The start stops on
  // a file that does not read: the enum-driven sequences would have no designed order.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "WaitCurtainsLauncherInstaller", "RunCoreLauncherInstaller", "CloseAllUILauncherInstaller",
  // "CoreStoryProgressLauncherInstaller", "CoreLaunchersInstaller" and
  // "CoreSingleTriggersInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
