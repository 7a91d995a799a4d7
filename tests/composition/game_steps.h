#pragma once
// Frames of the whole game stepped as a player lets them pass: Play on the start screen is
// tapped as soon as it is offered.

#include <functional>

#include "app/scene_context.h"
#include "composition/game.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"

namespace composition::testing {

inline void TapPlayWhenOffered(Game& game) {
  if (game.CurrentSceneType() != app::ESceneType::Preloader || !game.CurrentScene()) return;
  auto* play = game.CurrentScene()->Owner().FindDeep("ButtonStart");
  if (play && play->ActiveInHierarchy()) play->GetComponent<engine::Button>()->OnClick.Raise();
}

inline bool StepUntil(Game& game, const std::function<bool()>& done, int maxFrames = 900) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    TapPlayWhenOffered(game);
    game.App().Step(1, 1.0f / 60.0f);
  }
  return done();
}

inline bool StepUntilScene(Game& game, app::ESceneType type, int maxFrames = 900) {
  return StepUntil(
      game, [&] { return game.CurrentSceneType() == type && game.CurrentScene(); }, maxFrames);
}

}  // namespace composition::testing
