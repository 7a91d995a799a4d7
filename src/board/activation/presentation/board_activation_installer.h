#pragma once
// Bindings of special-block activation and damage in a level scene, each as one instance
// under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/activation/backlight/presentation/block_back_light.h"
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

// Firing specials alone and in pairs: the single and double controllers with their behaviour
// tables, the rocket and bomb behaviour, the explosion executor, the airplane behaviour (it
// takes the scene's IBlockAirplaneActivationController when there is one), the two-bomb and
// two-rainbow pairs. Every IBlockSingleActivationBehaviour and IBlockDoubleActivationBehaviour
// of the scene joins the tables. Needs from the scene: the board view (ILevelViewController),
// the effects (IVisualEffectsFactory), the announcements (BoardAnnouncements), the merge of two
// specials (IBlockTwoMergeAnimator), the interaction context and the block settings.
void CoreBlockActivationInstaller(engine::di::Scope& scope);

// The chain reaction: specials hit on their own layer fire, rockets hit along their axis turn
// first. Needs the block factory and the board view besides the activation.
void BombDamageBombInstaller(engine::di::Scope& scope);

// The glow of the cells that specials hit, from the damage door's waves and from pairs of
// specials. Needs the block view factory (IBlockViewFactory) for its tiles; the board view
// calls its InitView and StartDraw (ILevelViewInitialize).
void CoreBackLightInstaller(engine::di::Scope& scope, BlockBackLightDatabaseAsset asset);

// All of the above, reading content/board/damage.json, content/board/explosions.json and
// content/board/back_light.json under `contentDir` (throws std::runtime_error naming the file, field and reason when
// one is missing or bad: a level scene cannot run without them).
void CoreBoardActivationInstaller(engine::di::Scope& scope, const std::string& contentDir);

class BoardActivationFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scene's "CoreBoardActivationInstaller", all its parts in their order.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
