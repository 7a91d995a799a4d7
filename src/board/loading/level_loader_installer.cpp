#include "board/loading/level_loader_installer.h"

#include "app/seed_random.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/level_loader.h"
#include "engine/di/container.h"

namespace board {

using engine::di::Own;

void CoreLevelLoaderInstaller(engine::di::Scope& scope) {
  // The hooks are the level scene's own components, in binding order.
  scope.Bind<LevelLoaderMediator>()
      .As<ILevelLoader>()
      .With<ILevelDataProvider, app::ISeedRandom, Own<ILevelLoadingStart>, Own<ILevelLoaderClearData>,
            Own<ILevelLoaderInitializationOrder>, Own<ILevelLoadingEnd>>();
}

}  // namespace board
