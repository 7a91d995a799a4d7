#pragma once
// Bindings of the airplane (target priority, the controller, its combinations) and of the
// rainbow (its effect, its single activation and its combinations) in a level scene, each as
// one instance under all its interfaces.

#include <string>

#include "app/feature_installer.h"
#include "board/activation/airplane/airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
namespace engine::di {
class Scope;
}

namespace board {

// The priority table, BlockPriorityController and TargetBlockPriorityController. Needs the
// board, the ignore and hold services, the interaction context, the explosion shapes and
// app::ISeedRandom; reads the layer models, the goals, the salvers and the tickets when bound.
void CoreBlockPriorityInstaller(engine::di::Scope& scope, BlockPriorityDatabaseAsset database);

// The airplane controller and the two airplane combinations. Needs target priority, the
// explosion settings and shapes, the damage door and ignore service, the rocket obstacles,
// the interaction context, the fixed-step timers, the block settings, the level view and
// IBlockTwoMergeAnimator; uses the effects, the board audio and the flight animator when bound.
void CoreBlockAirplaneInstaller(engine::di::Scope& scope, AirplaneSettingsAsset settings);

// The rainbow's timings and templates, its orb colours and their provider.
void CoreRainbowVisualEffectsInstaller(engine::di::Scope& scope, RainbowVisualEffectsContent content);

// The rainbow effect, the single rainbow and the four rainbow combinations. Needs the
// rainbow visual effects above, the board, the level view, the damage door, the interaction
// context, the block settings and factory, app::ISeedRandom, engine::IRandomSource, the
// fixed-step timers, IBlockTwoMergeAnimator, IBlockMatchController, IBlockMatchPatternMediator
// and IBlockSingleActivationController; uses the goals, the board audio and the rainbow
// effect factory when bound.
void CoreRainbowActivationInstaller(engine::di::Scope& scope);

// All four, reading content/board/priority.json, airplane.json and rainbow.json under
// `contentDir` (throws std::runtime_error naming the file, field and reason when one is
// missing or bad: a level scene cannot run without them).
void CoreAirplaneRainbowInstaller(engine::di::Scope& scope, const std::string& contentDir);

class AirplaneRainbowFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CoreAirplaneRainbowInstaller", for the level scene.
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
