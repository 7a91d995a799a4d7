#pragma once
// The entry of block movement and despawners: their bindings in a level scene,
// each as one instance under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/loop/movement/block_movement.h"

namespace engine::di {
class Scope;
}

namespace board {

// The settings, both gravity mechanics, the movement-data mechanic, the diagonal layer,
// the movement controller, its data and animator, the rule storage and the three rules,
// the swap movement and the distance calculator. Needs from the scene: the board
// (ILevelModel), the interaction context, the damage hold and ignore services, the seeded
// generator (app::ISeedRandom), the block animation builder, the animator mediator, the
// level view (ILevelViewController, ILevelViewTransform) and its port (IBlockViewProgress),
// the spawner states (IStateSpawnersController), the template library (for the sorting
// layer "DiagonalMove") and the engine clock (engine::ITimeSource).
void CoreBlockMovementInstaller(engine::di::Scope& scope, BlockMovementSettingDatabaseAsset settings);

// The despawner view factory (given the marker template, the installer's designer field
// _blockDespawnerView), the despawn mechanic and the view controller. Needs the board, the
// damage door (IBlockDamageController), the interaction context, the board's announcements
// (BoardAnnouncements), the damage hold and the template library; the animated-layer
// registry when the scene has one.
void CoreBlockDespawnInstaller(engine::di::Scope& scope, const std::string& blockDespawnerView);
// With the designer field of content/board/despawners.json under `contentDir`; a file that
// does not read throws std::runtime_error naming the file and the field.
void CoreBlockDespawnInstallerFromContent(engine::di::Scope& scope, const std::string& contentDir);

// The movement installer with content/board/movement.json under `contentDir` (throws
// std::runtime_error naming the file, field and reason when it is missing or bad: a
// level scene cannot run without it).
void CoreBlockMovementInstaller(engine::di::Scope& scope, const std::string& contentDir);

class BoardMovementFeatureInstaller : public app::FeatureInstaller {
 public:
  // The despawner view component.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // "CoreBlockMovementInstaller" and "CoreBlockDespawnInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
