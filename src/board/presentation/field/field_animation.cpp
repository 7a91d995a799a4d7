#include "board/presentation/field/field_animation.h"

#include "engine/anim/clip_player.h"

namespace board {

void AbstractAnimatedView::Show() {
  if (viewAnimation != nullptr && !showAnimName.empty()) viewAnimation->Play(showAnimName);
}

void AbstractAnimatedView::Hide() {
  if (viewAnimation != nullptr && !hideAnimName.empty()) viewAnimation->Play(hideAnimName);
}

}  // namespace board
