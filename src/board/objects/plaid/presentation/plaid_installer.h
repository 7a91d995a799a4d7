#pragma once
// The plaid covers' entry: their bindings in a level scene, each as one instance under all
// its interfaces.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CorePlaidInstallerData {
  // The view template.
  std::string _plaidView = "board/objects/plaid_view";
};

// The level's plaid collection, their builder, their views, the controller that covers
// what they lie on and lifts them, and the cover's views that hide what lies beneath (both
// made with the scene, so they hear every put). Needs from
// the scene: ILevelModel, IBlockModelFactory, ILevelViewController, IInteractionContext,
// BlockModelSettingsDatabaseAsset, IBlockStateDamageController, app::IAmbitEventFixedUpdate,
// IBlockViewFactory, ITileMapLayerFactory, ITilemapTileProvider and IGoalIconProvider; the
// salvers (CoreSalverInstaller), BoardAnnouncements and IAnimatedLayerController when bound.
void CorePlaidInstaller(engine::di::Scope& scope, const CorePlaidInstallerData& data = {});

class PlaidFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CorePlaidInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
