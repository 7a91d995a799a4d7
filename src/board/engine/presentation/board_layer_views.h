#pragma once
// Board-layer drawings made from plain templates (collector paths, conveyor belts, board
// generators) show and hide with the field: each object gets a field view over its own
// "Show" and "Hide" clips, when it has them, registered with the field's registry.
#include "board/presentation/field/field_animation.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/scene.h"

namespace board {

// Nothing without a registry (a scene without the field animation, the editor).
inline void ShowWithField(engine::GameObject& object, IAnimatedLayerController* animatedLayerController) {
  if (animatedLayerController == nullptr) return;
  auto& view = object.AddComponent<AbstractAnimatedView>();
  view.viewAnimation = object.GetComponentInChildren<engine::ClipPlayer>();
  if (view.viewAnimation != nullptr) {
    if (view.viewAnimation->HasClip("Show")) view.showAnimName = "Show";
    if (view.viewAnimation->HasClip("Hide")) view.hideAnimName = "Hide";
  }
  animatedLayerController->SubscribeView(view);
}

}  // namespace board
