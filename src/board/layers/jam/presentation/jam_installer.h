#pragma once
// The jam's entry: its bindings in a level scene, each as one instance under all its
// interfaces, and its designer data (content/board/jam.json).

#include <string>

#include "app/feature_installer.h"
#include "board/model/block_damage_info.h"
#include "engine/core/load_result.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreBlockJamInstallerData {
  // The view template.
  std::string _frameView = "board/layers/jam_view";
  // Seconds a cleared jam cell stays drawn when its damage had `_delayCondition`.
  float _destroyDelay = 0.0f;
  EBlockDamageCondition _delayCondition = static_cast<EBlockDamageCondition>(0);
};

// {"CoreBlockJamInstaller": {"_frameView": "...", "_destroyDelay": 0.2, "_delayCondition": 4}};
// absent fields keep their defaults.
engine::Result<CoreBlockJamInstallerData> ParseBlockJamInstallerData(const std::string& text);

// The jam builder, the spreading mechanic, its growth animator and the drawing. Needs from
// the scene: ILevelModel, IBlockModelFactory, IInteractionContext, app::ISeedRandom,
// app::IFiberManager, IBlockDamageController, ILevelViewTransform, IBlockViewFactory,
// ITileMapLayerFactory, ITilemapTileProvider and BoardAnnouncements.
void CoreBlockJamInstaller(engine::di::Scope& scope, const CoreBlockJamInstallerData& data);

class JamFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockJamInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
