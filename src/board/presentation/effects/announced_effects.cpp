/*
 * Turns the rules' announcements into visible effects: cell effects are taken from the pool and
 * placed by the level view, while block effects go to the attacher.
 */
#include "board/presentation/effects/announced_effects.h"

#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"

namespace board {

AnnouncedEffectsHandler::AnnouncedEffectsHandler(BoardAnnouncements& announcements, IVisualEffectsFactory& effects,
                                                 ILevelViewTransform& levelView, IVisualEffectsAttacher* attacher)
    : _effects(effects), _levelView(levelView) {
  _subscriptions.push_back(announcements.OnCellEffect.Subscribe([this](const CellEffect& effect) { Show(effect); }));
  // Without an attacher block effects are not subscribed to at all, and cell effects still work.
  if (attacher != nullptr)
    _subscriptions.push_back(announcements.OnBlockEffect.Subscribe(
        [attacher](EVisualEffectType effect, IBlockModel& block) { attacher->CreateAttachedEffect(effect, block); }));
}

void AnnouncedEffectsHandler::Show(const CellEffect& cellEffect) {
  PoolableVisualEffect* effect = _effects.CreateFromPool(cellEffect.Effect, true);
  // The factory may have no effect to give; the announcement is then dropped silently.
  if (effect == nullptr) return;
  effect->SetPosition(_levelView.TransformPosition(cellEffect.Cell));
  // An upright effect loses whatever rotation and scale the pooled object came with: angles go to
  // 0, scale to 1. Others keep theirs.
  if (!cellEffect.Upright) return;
  auto& transform = effect->Owner().GetTransform();
  transform.localEulerAngles = {};
  transform.localScale = {1.0f, 1.0f, 1.0f};
}

}  // namespace board
