/*
 * Binds a level scene's audio into a dependency scope: the clip catalogue, the controller that
 * plays from it and the handler that listens to the board. The feature registers a named
 * installer; when that runs, it loads the content file and passes the result to the overload that
 * makes the bindings.
 */
#include "board/presentation/audio/core_audio_installer.h"

#include "board/goals/victory_controller.h"
#include "board/input/block_input.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_goal_model.h"
#include "board/ports/board_announcements.h"
#include "board/sequences/level_finish.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Scope;

void CoreAudioInstaller(Scope& scope, CoreAudioContent content) {
  // The content is split by moves: the catalogue becomes an instance in the scope for the
  // controller's constructor, and the handler's table goes into the factory below.
  scope.BindInstance(std::make_unique<CoreAudioDatabaseAsset>(std::move(content.Database)));
  scope.Bind<CoreAudioController>().As<ICoreAudioController, app::ICommonInitializable>();
  scope.Bind<CoreAudioHandler>()
      .FromFactory([config = std::move(content.HandlerConfig)](Scope& s) {
        // TryResolve lets a scene lack these mechanics, and the handler then skips their
        // subscriptions.
        return std::make_unique<CoreAudioHandler>(
            s.Resolve<ICoreAudioController>(), config, s.Resolve<BoardAnnouncements>(),
            s.Resolve<IBlockDamageController>(), s.Resolve<IBlockMatchController>(), s.Resolve<IBlockInputController>(),
            s.Resolve<IInteractionContext>(), s.TryResolve<ICarpetSpreaderController>(),
            s.TryResolve<IJellyLevelDataModel>(), s.TryResolve<IBlockJamMechanic>(), s.TryResolve<ILevelGoalModel>(),
            s.TryResolve<IVictoryController>(), s.TryResolve<ILevelFinishController>());
      })
      .NonLazy();
}

void CoreAudioInstaller(Scope& scope, const std::string& contentDir) {
  CoreAudioInstaller(
      scope, engine::LoadOrDefault("CoreAudioInstaller", contentDir + "/board/audio.json", ReadCoreAudioContent));
}

void CoreAudioFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  // The directory is copied into the closure because the installer may run after context is gone.
  registry.Register("CoreAudioInstaller", [contentDir = context.contentDir](Scope& s, engine::GameObject&) {
    CoreAudioInstaller(s, contentDir);
  });
}

}  // namespace board
