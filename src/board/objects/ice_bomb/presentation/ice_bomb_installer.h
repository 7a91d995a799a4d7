#pragma once
// The ice time bombs' entry: their bindings in a level scene, each as one instance under
// all its interfaces, and their designer data (content/board/ice_bomb.json: the animation
// timings and the bomb's pooled views and effects).

#include <string>

#include "app/feature_installer.h"
#include "board/objects/ice_bomb/presentation/ice_bomb_views.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The timings, the bomb's pools, the register, the explosion with its animator, the
// builder, the mechanic and the counter views. Needs from the scene: ILevelModel,
// ILevelViewController, IBlockModelFactory, ICanPositionController, IBlockDamageController,
// IInteractionContext, BlockModelSettingsDatabaseAsset, IVisualEffectsFactory,
// app::ISeedRandom and engine::ITimeSource.
void CoreIceBombInstaller(engine::di::Scope& scope, const IceBombDatabaseAsset& database,
                          WichPoolsAssetObjectInstaller pools);

class IceBombFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override { RegisterIceBombComponents(templates); }
  // "CoreIceBombInstaller", with content/board/ice_bomb.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
