#pragma once
// The chocolate ducks' entry: their pooled views and effects and their builder in a level
// scene (content/board/chocolate_duck.json).

#include <string>

#include "app/feature_installer.h"
#include "board/presentation/board_presentation_installer.h"

namespace engine::di {
class Scope;
}

namespace board {

// The pools, then ChocolateDuckModelBuilder with their sizes. Needs IBlockModelFactory.
void ChocolateDuckInstaller(engine::di::Scope& scope, WichPoolsAssetObjectInstaller pools);

class ChocolateDuckFeatureInstaller : public app::FeatureInstaller {
 public:
  // "ChocolateDuckInstaller", with content/board/chocolate_duck.json.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
