#pragma once
// Bindings of special-block activation and damage in a level scene, each as one instance
// under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/activation/damage/block_damage_config.h"
#include "board/activation/explosion/explosion_settings.h"

namespace engine::di {
class Scope;
}

namespace board {

// The damage door, its rules, the ignore and hold services, the two release services and the
// animator that waits for destroyed blocks' clips. Needs from the scene: the board
// (ILevelModel), the interaction context, the fixed-step timers (app::IAmbitEventFixedUpdate),
// the block settings and the level view (ILevelViewController).
void CoreBlockDamageInstaller(engine::di::Scope& scope, BlockDamageControllerConfig config);

// The explosion tables and their lookup, the rocket lines with the blocker list [CUP], the
// cups' rocket obstacles (in the scene's engine::Scene), the ten shapes and the shape
// provider over every shape of the scope.
void CoreBlockExplosionInstaller(engine::di::Scope& scope, BlockExplosionDatabaseAsset database);

// Both, reading content/board/damage.json and content/board/explosions.json under
// `contentDir` (throws std::runtime_error naming the file, field and reason when one is
// missing or bad: a level scene cannot run without them).
void CoreBoardActivationInstaller(engine::di::Scope& scope, const std::string& contentDir);

class BoardActivationFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreBoardActivationInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
