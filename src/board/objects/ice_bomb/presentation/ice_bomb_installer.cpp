/*
 * Wires the ice bombs into a level scene. The feature registers a named installer; when a scene
 * runs it, the JSON file is loaded and parsed, its pools are read from the same path, and both go
 * to CoreIceBombInstaller, which makes the bindings. The later bindings draw on the database and
 * pools bound first.
 */
#include "board/objects/ice_bomb/presentation/ice_bomb_installer.h"

#include <memory>
#include <stdexcept>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/position_patterns.h"
#include "board/objects/presentation/object_pools.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CoreIceBombInstaller(Scope& scope, const IceBombDatabaseAsset& database, WichPoolsAssetObjectInstaller pools) {
  // The scope gets its own copy, because the caller's database is a local that ends with the
  // installer's lambda.
  scope.BindInstance(std::make_unique<IceBombDatabaseAsset>(database));
  InstallObjectPools(scope, std::move(pools));
  scope.Bind<IceBombLevelDataModel>().As<IIceBombLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<IceBombActivation>().As<IIceBombActivation>();
  scope.Bind<IceBombExplosionAnimator>().As<IIceBombAnimator, app::IOrderUpdatable, app::IUpdatable, IBlockAnimator>();
  scope.Bind<IceBombLevelModelBuilder>().As<ILevelModelChipBuilder>();
  scope.Bind<IceBombMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingStart>();
  // Nobody asks for it: it listens from the start.
  scope.Bind<IceBombViewController>().AsSelf().NonLazy();
}

void IceBombFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                      const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/ice_bomb.json";
  // The path is captured by value: the lambda runs later, when the context and this function's
  // locals may be gone.
  registry.Register("CoreIceBombInstaller", [path](Scope& s, engine::GameObject&) {
    auto database = engine::LoadFile(path, [&](const std::string& text) { return ParseIceBombDatabase(text, path); });
    // Thrown before anything is bound, so a bad file leaves no half-installed bombs.
    if (!database) throw std::runtime_error("CoreIceBombInstaller: " + database.Error().Text());
    CoreIceBombInstaller(s, *database,
                         LoadObjectPools("CoreIceBombInstaller", path, s.Resolve<engine::TemplateLibrary>()));
  });
}

}  // namespace board
