#pragma once
// The board's engine and presentation installers at once, for tests that want a whole board
// in one scope; the game's scenes list each installer by name instead.

#include <string>

#include "board/loop/loop_installer.h"
#include "board/presentation/board_presentation_installer.h"

namespace board_test {

// The move loop and the match: CoreMechanicLoopInstaller, then CoreBlockMatchInstaller.
inline void CoreBoardLoopInstaller(engine::di::Scope& scope) {
  board::CoreMechanicLoopInstaller(scope);
  board::CoreBlockMatchInstaller(scope);
}

// Field settings, tiles, field animation, clips, effects, the rainbow's effect factory, views
// and level view, in this order.
inline void CoreBoardPresentationInstaller(engine::di::Scope& scope, engine::GameObject& sceneRoot,
                                           const std::string& contentDir) {
  board::CoreLevelFieldSettingsInstaller(scope, contentDir);
  board::CoreTilemappingInstaller(scope, contentDir);
  board::CoreFieldAnimationInstaller(scope);
  board::CoreBlockAnimationClipsInstaller(scope, contentDir);
  board::CoreVisualEffectsInstaller(scope, sceneRoot, contentDir);
  board::CoreRainbowVisualEffectFactoryInstaller(scope);
  board::CoreBlockViewInstaller(scope, sceneRoot, contentDir);
  board::CoreLevelViewInstaller(scope);
}

}  // namespace board_test
