#pragma once
// The coconuts' entry: their pooled views (and the rubbish cups', whose look follows their
// health), the builder and the mark views in a level scene
// (content/board/cocos.json).

#include <string>

#include "app/feature_installer.h"
#include "board/objects/cocos/cocos.h"
#include "board/objects/cocos/presentation/cocos_views.h"
#include "board/objects/cocos/presentation/rubbish_cup_view.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The pools, CocosViewController and CocosLevelModelBuilder. Needs from the scene:
// ILevelViewController, ILevelModel, IBlockDamageController, IGoalDataController,
// app::IFiberManager and IBlockModelFactory.
void CoreCocosInstaller(engine::di::Scope& scope, WichPoolsAssetObjectInstaller pools);

class CocosFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override {
    RegisterCocosComponents(templates);
    RegisterRubbishCupComponents(templates);
  }
  // "CoreCocosInstaller", with content/board/cocos.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
