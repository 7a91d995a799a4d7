#pragma once
// The level flow's entry: where level texts come from (the built-in and downloaded
// level files, their A/B/X variants, the hosted file store; board/flow/remote_level_installer.h),
// the level file reader, and the level scenes' loader, attempts, replay and next level.

#include <string>

#include "app/feature_installer.h"
#include "board/loading/level_loader_installer.h"

namespace board {

// Project scope (a step of the project installer): the level file reader, its repair and
// the level data provider over `persistentDataPath`'s downloaded levels.
void GlobalLevelFileInstaller(engine::di::Scope& scope, const std::string& persistentDataPath);

// Project scope (a step of the plugin installer): the hosted file store (the settings'
// cloud address, else "<contentDir>/remote") and CloudRemoteFileDatabase over it.
void GlobalRemoteFileDatabaseInstaller(engine::di::Scope& scope, const app::FeatureContext& context);

// Story-level scene: which level is played.
void CoreStoryLevelContextInstaller(engine::di::Scope& scope);

// Story-level scene: whether a won level may be played on to the next one.
void NextCoreLevelInstaller(engine::di::Scope& scope);

// Level scenes: the attempt count.
void CoreLevelAttemptInstaller(engine::di::Scope& scope);

// The replay rule: story level scene, event level scenes.
void CoreLevelReplayStoryInstaller(engine::di::Scope& scope);
void CoreLevelReplayEventInstaller(engine::di::Scope& scope);

class LevelFlowFeatureInstaller : public app::FeatureInstaller {
 public:
  // The three remote-level records, each at its place.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // From "<contentDir>/settings/level_installers.json": the remote level download and the
  // story level names (the project installer binds the level file reader, the data provider
  // and the variant chooser in its order, the plugin installer the file database).
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "SeedRandomInstaller", and the level scenes' "CoreStoryLevelLoadingInstaller" (the
  // events' "CorePlayLevelWindowInstaller"), "CoreStoryLevelContextInstaller",
  // "CoreLevelLoaderInstaller", "NextCoreLevelInstaller", "CoreLevelReplayStoryInstaller"
  // and "CoreLevelReplayEventInstaller" (the level finish and attempt controllers come
  // with CoreStartInstaller).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
