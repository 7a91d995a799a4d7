/*
 * Connects the level flow to the game at three points: the storages it needs, the project-wide
 * bindings and the installers a scene can ask for by name. The project step reads the level
 * sources from a settings file in the content directory and hands them to the remote level and
 * level name installers. The small functions above the feature class each bind one part, and the
 * scene registration wraps several of them in lambdas.
 */
#include "board/flow/presentation/level_flow_installer.h"

#include <stdexcept>

#include "app/global_settings.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/boosters/take_preboost_controller.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/goals/victory_controller.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/level_loader.h"
#include "board/loading/next_core_level.h"
#include "board/loading/remote_level_installer.h"
#include "board/loading/remote_level_storages.h"
#include "board/model/level_goal_model.h"
#include "board/sequences/level_attempts.h"
#include "board/sequences/level_finish.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/file_store/file_store.h"
#include "storage/player_records.h"

namespace board {

using engine::di::Own;

// The persistent data path is passed straight on to the level data provider's installer; the two
// serializers do not use it.
void GlobalLevelFileInstaller(engine::di::Scope& scope, const std::string& persistentDataPath) {
  scope.Bind<LevelDataSerializer>().As<ILevelDataSerializer>();
  scope.Bind<CheckedLevelDataSerializer>().As<ICheckedLevelDataSerializer>();
  LevelDataProviderInstaller(scope, persistentDataPath);
}

void CoreStoryLevelContextInstaller(engine::di::Scope& scope) {
  scope.Bind<StoryLevelContextProvider>().As<ILevelContextProvider>();
}

// The second interface lets the provider be initialized with the other data holders; it has to be,
// since its Initialize is what fills in the switch and the excluded ranges.
void NextCoreLevelInstaller(engine::di::Scope& scope) {
  scope.Bind<NextCoreLevelDataProvider>().As<INextCoreLevelDataProvider, app::IDataInitializable>();
}

// One instance serves as attempt controller, as end hook of level loading and as listener for
// application pause and quit.
void CoreLevelAttemptInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelAttemptController>()
      .As<ILevelAttemptController, ILevelLoadingEnd, app::IApplicationPauseListener, app::IApplicationQuitListener>();
}

// Shares its interface with the event variant below, so a scene installs one of the two.
void CoreLevelReplayStoryInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelReplayStoryController>().As<ILevelReplayController>();
}

void CoreLevelReplayEventInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelReplayEventController>().As<ILevelReplayController>();
}

// The web, application and settings pointers of the context are dereferenced unchecked, so all
// three must be set before this call. The store works with the cloud storage address from the
// settings and the "remote" folder under the content directory.
void GlobalRemoteFileDatabaseInstaller(engine::di::Scope& scope, const app::FeatureContext& context) {
  RemoteFileDatabaseInstaller(
      scope, MakeFileStore(*context.web, context.application->MainThread(), context.settings->CloudStorageUrl(),
                           context.contentDir + "/remote"));
}

// Each storage is listed by its key together with the function that binds it, rather than being
// bound here.
void LevelFlowFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // RemoteLevelInstaller binds them after the loader.
  storages.AddBoundByInstaller(RemoteLevelsHashStorage::StorageKey, BindRemoteLevelsHashStorage);
  storages.AddBoundByInstaller(RemoteABXLevelsStorage::StorageKey, BindRemoteABXLevelsStorage);
  storages.AddBoundByInstaller(ArchiveKeysStorage::StorageKey, BindArchiveKeysStorage);
}

// Runs in the project scope, so what it binds is there before a level scene asks for it. A
// settings file that cannot be read throws before anything has been bound, which leaves no
// half-filled scope behind from this step.
void LevelFlowFeatureInstaller::InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) {
  const auto read = LoadLevelInstallersData(context.contentDir + "/settings/level_installers.json");
  // Without the level sources the game cannot play a level: the start stops here and RunGame
  // reports the file.
  if (!read) throw std::runtime_error("LevelFlowFeatureInstaller: " + read.Error().Text());
  // A reference into the local result, valid only until this function returns.
  const LevelInstallersData& levels = *read;
  RemoteLevelInstaller(scope, levels._levelDataConfig, context.persistentDataPath);
  GlobalLevelInstaller(scope, levels._levelNamePrefix);
}

// The strings are the keys the installers are registered under, so renaming a function leaves its
// key as it is, and changing a key affects whatever refers to it. The lambdas capture nothing and
// can outlive this object. Those for level loading and the play-level window pass the scene's root
// object on; the others ignore it.
void LevelFlowFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  using engine::di::Scope;
  registry.Register("SeedRandomInstaller", [](Scope& s, engine::GameObject&) { SeedRandomInstaller(s); });
  registry.Register("CoreStoryLevelLoadingInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreStoryLevelLoadingInstaller(s, root); });
  registry.Register("CorePlayLevelWindowInstaller",
                    [](Scope& s, engine::GameObject& root) { CorePlayLevelWindowInstaller(s, root); });
  registry.Register("CoreStoryLevelContextInstaller",
                    [](Scope& s, engine::GameObject&) { CoreStoryLevelContextInstaller(s); });
  registry.Register("CoreLevelLoaderInstaller", [](Scope& s, engine::GameObject&) { CoreLevelLoaderInstaller(s); });
  registry.Register("NextCoreLevelInstaller", [](Scope& s, engine::GameObject&) { NextCoreLevelInstaller(s); });
  registry.Register("CoreLevelReplayStoryInstaller",
                    [](Scope& s, engine::GameObject&) { CoreLevelReplayStoryInstaller(s); });
  registry.Register("CoreLevelReplayEventInstaller",
                    [](Scope& s, engine::GameObject&) { CoreLevelReplayEventInstaller(s); });
}

}  // namespace board
