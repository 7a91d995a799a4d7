#include "board/presentation/field/field_animation.h"

#include "engine/anim/clip_player.h"

namespace board {

namespace {
void PlayClip(AbstractAnimatedView& view, const std::string& name) {
  if (view.Owner().IsDestroying() || !view.viewAnimation || name.empty()) return;
  view.viewAnimation->Play(name);
}
}  // namespace

void AbstractAnimatedView::Show() { PlayClip(*this, showAnimName); }
void AbstractAnimatedView::Hide() { PlayClip(*this, hideAnimName); }

}  // namespace board
