#pragma once
// The mark generators' entry: their bindings in a level scene, each as one instance under
// all its interfaces, with the designer data of content/board/mark_generator.json.

#include <string>

#include "app/feature_installer.h"
#include "board/objects/mark_generator/presentation/mark_fly.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine::di {
class Scope;
}

namespace board {

struct CoreMarkGeneratorInstallerData {
  // The generator's picture over its cells.
  std::string _markGeneratorView = "board/objects/mark_generator";
  MarkFlyCurveDatabaseAsset _markFlyCurves;
};

// content/board/mark_generator.json: the flight curves and the view template's name (its
// pools are read by ParseInstallerPools); the error names the field.
engine::Result<CoreMarkGeneratorInstallerData> ParseMarkGeneratorContent(const std::string& text);

// The generator set, the mechanic, the idle timer, the mark flight with its curves, the
// activation, the builder of generators and marks, and the generator views. Needs from the
// scene: ILevelModel, ILevelViewController, IBlockModelFactory, IInteractionContext,
// BoardAnnouncements, IBlockViewFactory, IVisualEffectsFactory, app::ISeedRandom and
// engine::IRandomSource; IAnimatedLayerController, ui::IUICamera and engine::IPlatform when
// bound. `pools` are the marks' and the generator cells' own views (designer data).
void CoreMarkGeneratorInstaller(engine::di::Scope& scope, const CoreMarkGeneratorInstallerData& data,
                                WichPoolsAssetObjectInstaller pools = {});

class MarkGeneratorFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreMarkGeneratorInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
