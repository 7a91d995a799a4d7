#pragma once
// Bindings of special-block activation and damage in a level scene, each as one instance
// under all its interfaces. Each installer below is one the level scene templates name.

#include <initializer_list>
#include <string>

#include "app/feature_installer.h"
#include "board/activation/airplane/airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/activation/backlight/presentation/block_back_light.h"
#include "board/activation/damage/block_damage_config.h"
#include "board/activation/explosion/explosion_settings.h"
#include "board/presentation/animation/block_movement_animators.h"

namespace engine::di {
class Scope;
}

namespace board {

// The damage door, its rules, the ignore and hold services, the two release services and the
// animator that waits for destroyed blocks' clips. Needs from the scene: the board
// (ILevelModel), the interaction context, the fixed-step timers (app::IAmbitEventFixedUpdate),
// the block settings and the level view (ILevelViewController).
void CoreBlockDamageInstaller(engine::di::Scope& scope, BlockDamageControllerConfig config);

// The rocket lines with the blocker list [CUP], the cups' rocket obstacles (in the scene's
// engine::Scene), the shape provider over every shape of the scope, the settings lookup and
// the ten shapes. The settings table (BlockExplosionDatabaseAsset) comes with
// CoreBlockActivationInstaller.
void CoreBlockExplosionInstaller(engine::di::Scope& scope);

// What CoreBlockActivationInstaller binds as instances.
struct BlockActivationAssets {
  BlockExplosionDatabaseAsset explosions;
  LoopAnimationCurveDatabaseAsset airplaneCurves;
  AirplaneSettingsAsset airplane;
};

// The families of CoreBlockActivationInstaller's bindings. Bombs: the single and double
// controllers with their behaviour tables, the bomb and airplane behaviours, the explosion
// executor, the two-bomb and two-rainbow pairs. Airplanes: the airplane service and its two
// combinations. Rainbows: the rainbow's behaviour, its effect and its four combinations.
enum class EActivationFamily { Bombs, Airplanes, Rainbows };

// Firing specials alone and in pairs: the three assets, then every binding of the three
// families in one order (the single behaviours are the bomb's, the rainbow's and the
// airplane's). Every IBlockSingleActivationBehaviour and IBlockDoubleActivationBehaviour of the
// scene joins the tables. Needs from the scene: the board view (ILevelViewController), the
// effects (IVisualEffectsFactory), the announcements (BoardAnnouncements), the merge of two
// specials (IBlockTwoMergeAnimator), the interaction context, the block settings and factory,
// the damage door, the explosion shapes, target priority, the rocket obstacles, the rainbow's
// catalogue (CoreRainbowVisualEffectsInstaller), app::ISeedRandom, engine::IRandomSource,
// the fixed-step timers, IBlockMatchController and IBlockMatchPatternMediator; uses the goals,
// the board audio, the flight animator and the rainbow effect factory when bound.
void CoreBlockActivationInstaller(engine::di::Scope& scope, BlockActivationAssets assets);
// The bindings of the given families only, in the same order and without the assets: for a
// scope that stands in for the other families.
void CoreBlockActivationFamilies(engine::di::Scope& scope, std::initializer_list<EActivationFamily> families);

// The chain reaction: specials hit on their own layer fire, rockets hit along their axis turn
// first. Needs the block factory and the board view besides the activation.
void BombDamageBombInstaller(engine::di::Scope& scope);

// The glow of the cells that specials hit, from the damage door's waves and from pairs of
// specials: the view template `blockBackLightView` as an instance, the view controller, the
// activations handler and the colour provider. Needs the block view factory
// (IBlockViewFactory) for its view, and the tile layers and tiles (ITileMapLayerFactory,
// ITilemapTileProvider); the board view calls its InitView and StartDraw (ILevelViewInitialize).
void CoreBackLightInstaller(engine::di::Scope& scope, BlockBackLightDatabaseAsset asset,
                            std::string blockBackLightView = "board/back_light_view");

// The priority table, BlockPriorityController and TargetBlockPriorityController. Needs the
// board, the ignore and hold services, the interaction context, the explosion shapes and
// app::ISeedRandom; reads the layer models, the goals, the salvers and the tickets when bound.
void CoreBlockPriorityInstaller(engine::di::Scope& scope, BlockPriorityDatabaseAsset database);

// The designer data each installer above reads under `contentDir`: content/board/damage.json,
// explosions.json, animation.json (the airplanes' flight curves), airplane.json,
// back_light.json and priority.json. A level scene cannot run without them: a missing or bad
// file throws std::runtime_error naming the installer, the file, the field and the reason.
BlockDamageControllerConfig BlockDamageContent(const std::string& contentDir);
BlockActivationAssets BlockActivationContent(const std::string& contentDir);
BlockBackLightDatabaseAsset BackLightContent(const std::string& contentDir);
BlockPriorityDatabaseAsset BlockPriorityContent(const std::string& contentDir);

class BoardActivationFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The level scene's "CoreBlockDamageInstaller", "CoreBlockExplosionInstaller",
  // "CoreBlockActivationInstaller", "BombDamageBombInstaller", "CoreBackLightInstaller" and
  // "CoreBlockPriorityInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
