#pragma once
// The items in boxes' entry: the release controller in a level scene, and the pooled views
// of the item and of its box (content/board/item_in_box.json).

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The item's and the box's pools, ItemInBoxController (as an IBlockAnimator) and the release
// clip it shows (ItemReleaseClip). Needs from
// the scene: IBlockDamageController, IInteractionContext, app::IAmbitEventFixedUpdate and
// BlockModelSettingsDatabaseAsset; ILevelViewController when bound.
void CoreItemInBoxInstaller(engine::di::Scope& scope, WichPoolsAssetObjectInstaller pools);

class ItemInBoxFeatureInstaller : public app::FeatureInstaller {
 public:
  // "PoolableBoxWithItemView" (the box is this feature's pool).
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreItemInBoxInstaller", with content/board/item_in_box.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
