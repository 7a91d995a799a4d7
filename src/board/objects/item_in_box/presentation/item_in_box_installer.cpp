/*
 * Connects the release of items to a level scene: the pools, the controller that runs the releases
 * and the clip that listens to it. The feature registers a scene installer by name; when a scene
 * runs it, the pools are loaded from the JSON file and passed on to CoreItemInBoxInstaller.
 */
#include "board/objects/item_in_box/presentation/item_in_box_installer.h"

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/objects/box_with_item/presentation/box_with_item_view.h"
#include "board/objects/item_in_box/item_in_box_controller.h"
#include "board/objects/item_in_box/presentation/item_release_clip.h"
#include "board/objects/presentation/object_pools.h"
#include "board/ports/level_view.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

void CoreItemInBoxInstaller(Scope& scope, WichPoolsAssetObjectInstaller pools) {
  InstallObjectPools(scope, std::move(pools));
  scope.Bind<ItemInBoxController>().As<IBlockAnimator>().NonLazy();
  // The clip subscribes in its constructor, so it is built with the scene: created later, it would
  // miss earlier releases.
  scope.Bind<ItemReleaseClip>()
      .FromFactory([](Scope& s) {
        return std::make_unique<ItemReleaseClip>(s.Resolve<ItemInBoxController>(),
                                                 s.TryResolve<ILevelViewController>());
      })
      .NonLazy();
}

void ItemInBoxFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBoxWithItemViewComponents(templates);
}

void ItemInBoxFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                        const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/item_in_box.json";
  // The path is captured by copy, because the local is gone once this method returns and the
  // installer runs later.
  registry.Register("CoreItemInBoxInstaller", [path](Scope& s, engine::GameObject&) {
    CoreItemInBoxInstaller(s, LoadObjectPools("CoreItemInBoxInstaller", path, s.Resolve<engine::TemplateLibrary>()));
  });
}

}  // namespace board
