/*
 * Binds the level file reader, the level loader, the story level context, the next-level rule, the
 * attempt count and the replay rules, each through a separate function so that a scene takes just
 * the parts it needs. The parts meet through interfaces: the loader collects its hooks from the
 * scene's bindings, and the attempt controller is one of those hooks.
 */
#include "board/flow/level_flow_installer.h"

#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/boosters/take_preboost_controller.h"
#include "board/flow/level_attempts.h"
#include "board/flow/level_data_serializer.h"
#include "board/flow/level_data_sources.h"
#include "board/flow/level_loader.h"
#include "board/flow/next_core_level.h"
#include "board/goals/level_goal_model.h"
#include "board/goals/victory_controller.h"
#include "config/config_database.h"
#include "engine/di/container.h"
#include "storage/player_records.h"

namespace board {

using engine::di::Own;

// The plain serializer is built on top of the checked one, so both belong in the same scope.
void GlobalLevelFileInstaller(engine::di::Scope& scope) {
  scope.Bind<CheckedLevelDataSerializer>().As<ICheckedLevelDataSerializer>();
  scope.Bind<LevelDataSerializer>().As<ILevelDataSerializer>().With<ICheckedLevelDataSerializer>();
}

void CoreLevelLoaderInstaller(engine::di::Scope& scope) {
  // The hooks are the level scene's own components, in binding order.
  scope.Bind<LevelLoaderMediator>()
      .As<ILevelLoader>()
      .With<ILevelDataProvider, app::ISeedRandom, Own<ILevelLoadingStart>, Own<ILevelLoaderClearData>,
            Own<ILevelLoaderInitializationOrder>, Own<ILevelLoadingEnd>>();
}

// Takes INextCoreLevelDataProvider, so a scene that calls this also needs NextCoreLevelInstaller.
void CoreStoryLevelContextInstaller(engine::di::Scope& scope) {
  scope.Bind<StoryLevelContextProvider>()
      .As<ILevelContextProvider>()
      .With<IMainStoryLevelNameProvider, INextCoreLevelDataProvider>();
}

void NextCoreLevelInstaller(engine::di::Scope& scope) {
  scope.Bind<NextCoreLevelDataProvider>()
      .As<INextCoreLevelDataProvider, app::IDataInitializable>()
      .With<config::IConfigDatabase, storage::RunCoreData>();
}

// Binding under ILevelLoadingEnd puts the controller among the loader's end hooks; the pause and
// quit interfaces reach the same instance.
void CoreLevelAttemptInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelAttemptController>()
      .As<ILevelAttemptController, ILevelLoadingEnd, app::IApplicationPauseListener, app::IApplicationQuitListener>()
      .With<storage::IPlayerProgressStorage, ILevelContextProvider, ILevelGoalModel, IVictoryController>();
}

// This rule and the event one fill the same ILevelReplayController, so a scene picks one of them;
// only the story rule depends on the pre-boost controller.
void CoreLevelReplayStoryInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelReplayStoryController>().As<ILevelReplayController>().With<ITakePreBoostController>();
}

void CoreLevelReplayEventInstaller(engine::di::Scope& scope) {
  scope.Bind<LevelReplayEventController>().As<ILevelReplayController>();
}

}  // namespace board
