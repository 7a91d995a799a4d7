#pragma once
// The board's engine and presentation installers at once, for tests that want a whole board
// in one scope; the game's scenes list each installer by name instead.

#include <memory>
#include <string>

#include "board/activation/presentation/board_activation_installer.h"
#include "board/loop/loop_installer.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "engine/di/container.h"

namespace board_test {

// The move loop and the match: CoreMechanicLoopInstaller, then CoreBlockMatchInstaller.
inline void CoreBoardLoopInstaller(engine::di::Scope& scope) {
  board::CoreMechanicLoopInstaller(scope);
  board::CoreBlockMatchInstaller(scope);
}

// Field settings, tiles, field animation, the shared clips with their provider, effects, the
// rainbow's effects, views and level view, in this order (the game binds the clips with the
// animators, "CoreBlockAnimationInstaller", and lists the views under
// "CoreBlockCommonInstaller").
inline void CoreBoardPresentationInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot,
                                           const std::string& contentDir) {
  board::CoreLevelFieldSettingsInstaller(scope, contentDir);
  board::CoreTilemappingInstaller(scope, contentDir);
  board::CoreFieldAnimationInstaller(scope);
  scope.BindInstance(std::make_unique<board::BlockAnimationClipDatabaseAsset>(
      board::LoadBlockAnimationClipDatabase(contentDir).Value()));
  scope.Bind<board::BlockAnimationClipProvider>().As<board::IBlockAnimationClipProvider>();
  board::CoreVisualEffectsInstaller(scope, sceneRoot, contentDir);
  board::CoreRainbowVisualEffectsInstaller(
      scope, board::LoadRainbowVisualEffectsContent(contentDir + "/board/rainbow.json").Value());
  board::CoreBlockViewInstaller(scope, sceneRoot, contentDir);
  board::CoreLevelViewInstaller(scope);
}

// The damage door, the explosion shapes with the content's settings, the firing of bombs and
// rockets (the activation's bomb family), the chain reaction and the back light: the
// activation of a board without airplanes and rainbows.
inline void BombActivationInstallers(engine::di::Scope& scope, const std::string& contentDir) {
  board::CoreBlockDamageInstaller(scope, board::BlockDamageContent(contentDir));
  board::CoreBlockExplosionInstaller(scope);
  scope.BindInstance(
      std::make_unique<board::BlockExplosionDatabaseAsset>(board::BlockActivationContent(contentDir).explosions));
  board::CoreBlockActivationFamilies(scope, {board::EActivationFamily::Bombs});
  board::BombDamageBombInstaller(scope);
  board::CoreBackLightInstaller(scope, board::BackLightContent(contentDir));
}

// The airplane's and the rainbow's families of the activation with target priority, the
// flight curves and settings and the rainbow's catalogue and colours (not its effect
// factory), over a scope that has the rest.
inline void AirplaneRainbowInstallers(engine::di::Scope& scope, const std::string& contentDir) {
  board::CoreBlockPriorityInstaller(scope, board::BlockPriorityContent(contentDir));
  auto assets = board::BlockActivationContent(contentDir);
  scope.BindInstance(std::make_unique<board::LoopAnimationCurveDatabaseAsset>(std::move(assets.airplaneCurves)));
  scope.BindInstance(std::make_unique<board::AirplaneSettingsAsset>(assets.airplane));
  auto rainbow = board::LoadRainbowVisualEffectsContent(contentDir + "/board/rainbow.json").Value();
  scope.BindInstance(std::make_unique<board::RainbowVisualEffectDatabaseAsset>(std::move(rainbow.effects)));
  scope.BindInstance(std::make_unique<board::RainbowBallColorDatabaseAsset>(std::move(rainbow.colors)));
  scope.Bind<board::RainbowBallColorProvider>().As<board::IRainbowBallColorProvider>();
  board::CoreBlockActivationFamilies(scope, {board::EActivationFamily::Airplanes, board::EActivationFamily::Rainbows});
}

}  // namespace board_test
