/*
 * Registers a scene installer that, when run, loads the duck pools from their JSON file, installs
 * them and binds the model builder. The pools must be installed first, because the builder is
 * given the configs that this step returns.
 */
#include "board/objects/chocolate_duck/presentation/chocolate_duck_installer.h"

#include <memory>

#include "board/objects/chocolate_duck/chocolate_duck.h"
#include "board/objects/presentation/object_pools.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void ChocolateDuckInstaller(Scope& scope, WichPoolsAssetObjectInstaller pools) {
  const std::vector<app::IPoolConfig*> configs = InstallObjectPools(scope, std::move(pools));
  // The factory holds its own copy of the pointer list, as the local one ends with this function.
  scope.Bind<ChocolateDuckModelBuilder>().As<ILevelModelBuilder>().FromFactory([configs](Scope& s) {
    return std::make_unique<ChocolateDuckModelBuilder>(s.Resolve<IBlockModelFactory>(), configs);
  });
}

void ChocolateDuckFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  // Captured by value below, so the installer needs nothing from context when it runs later.
  const std::string path = context.contentDir + "/board/chocolate_duck.json";
  registry.Register("ChocolateDuckInstaller", [path](Scope& s, engine::GameObject&) {
    ChocolateDuckInstaller(s, LoadObjectPools("ChocolateDuckInstaller", path, s.Resolve<engine::TemplateLibrary>()));
  });
}

}  // namespace board
