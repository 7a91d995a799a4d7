#pragma once
// Honey and pancakes in a level scene, each class bound once under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

struct HoneyViewTemplate;

// Its pools, then the honey's view template (as an instance), the honey settings, the layer, the honey and pancakes
// builders, the spreader mechanic, its effect view, the view controller and the interaction controller. Needs what the
// carpet needs, and IInteractionContext, IBlockModelFactory and BlockModelSettingsDatabaseAsset. `pools` are the
// installer's own block views and effects (designer data).
void CorePancakesInstaller(engine::di::Scope& scope, const HoneyViewTemplate& view, const FloorLayerKindLists& settings,
                           WichPoolsAssetObjectInstaller pools);

// The pools of content/board/carpet.json's "CorePancakesInstaller" (the pancakes block's
// views); the error names the entry and the reason.
engine::Result<WichPoolsAssetObjectInstaller> ParsePancakesPools(const std::string& text,
                                                                 engine::TemplateLibrary& templates);

class HoneyFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CorePancakesInstaller", with content/board/carpet.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
