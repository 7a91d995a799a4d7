#pragma once
// The board model's entry: its bindings in a level scene.

#include <string>

#include "app/feature_installer.h"
#include "board/model/block_model_factory.h"

namespace board {

// The designer data of blocks (as instances) and the block factory.
void CoreBlockCommonInstaller(engine::di::Scope& scope, BlockDatabases databases);
// The level builders of chips, donuts, bombs, boxes, cups, ice creams, items in boxes and
// rainbows, then the overlay builders of ice, chains and boxes with items, in that order.
void CoreBlocksInstaller(engine::di::Scope& scope);
// The board model, its builder controller, the placement check (square, then line pattern)
// and the block counters. The seeded random generator (ISeedRandom) comes from the scope
// chain, and the damage door (IBlockDamageController) when the scene has one.
void CoreLevelModelInstaller(engine::di::Scope& scope);

// All three, reading content/board/blocks.json under `contentDir` (throws
// std::runtime_error naming the file when it is missing or bad).
void CoreBoardModelInstaller(engine::di::Scope& scope, const std::string& contentDir);

class BoardModelFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreBoardModelInstaller" over the content's block data, and its
  // parts "CoreBlockCommonInstaller" and "CoreBlocksInstaller" (the board model itself is
  // the level scene's composition root's).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
