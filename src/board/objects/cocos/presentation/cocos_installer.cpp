/*
 * Sets up coconuts in a level scene: the registered installer loads and installs the pools, then
 * binds the controller of the mark views and the level model builder.
 */
#include "board/objects/cocos/presentation/cocos_installer.h"

#include "board/model/block_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/objects/presentation/object_pools.h"
#include "board/ports/level_view.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

void CoreCocosInstaller(Scope& scope, WichPoolsAssetObjectInstaller pools) {
  // The returned pool configs are not kept, since this builder takes only the block model factory.
  InstallObjectPools(scope, std::move(pools));
  // Nobody asks for it: it listens from the start.
  scope.Bind<CocosViewController>().AsSelf().NonLazy();
  scope.Bind<CocosLevelModelBuilder>().As<ILevelModelBuilder>();
}

void CocosFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/cocos.json";
  // The pools are loaded when a scene runs the installer, not at registration.
  registry.Register("CoreCocosInstaller", [path](Scope& s, engine::GameObject&) {
    CoreCocosInstaller(s, LoadObjectPools("CoreCocosInstaller", path, s.Resolve<engine::TemplateLibrary>()));
  });
}

}  // namespace board
