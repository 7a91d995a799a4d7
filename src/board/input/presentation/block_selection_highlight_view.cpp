/*
 * Keeps one pooled effect object behind a weak reference and moves it between a cell and a far-off
 * point. Make has to succeed before Show or Hide has an effect; without a live object both do
 * nothing.
 */
#include "board/input/presentation/block_selection_highlight_view.h"

#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"

namespace board {

namespace {
const engine::Vec3 kOutOfSight{1000.0f, 1000.0f, 1000.0f};

void PlaceHighlight(engine::GameObject& object, engine::Vec3 p) {
  // SetWorldPosition is given only x and y here, so depth is written separately, as a local z.
  object.SetWorldPosition({p.x, p.y});
  object.GetTransform().localPosition.z = p.z;
}
}  // namespace

void BlockSelectionHighlightView::Make() {
  if (_highlight) return;
  PoolableVisualEffect* effect = _effectsFactory.CreateOne(EVisualEffectType::BLOCK_SELECTION);
  if (effect == nullptr) return;
  engine::GameObject& object = effect->Owner();
  _highlight = object.Weak();
  PlaceHighlight(object, kOutOfSight);
  object.SetActive(false);
}

void BlockSelectionHighlightView::Show(Vector2Int cell) {
  if (engine::GameObject* highlight = _highlight.Get()) {
    // Placed before it is activated, so it does not become active at the far-off point.
    PlaceHighlight(*highlight, _levelView.TransformPosition(cell));
    highlight->SetActive(true);
  }
}

void BlockSelectionHighlightView::Hide() {
  if (engine::GameObject* highlight = _highlight.Get()) {
    highlight->SetActive(false);
    PlaceHighlight(*highlight, kOutOfSight);
  }
}

void BlockSelectionHighlightView::Destroy() {
  if (engine::GameObject* highlight = _highlight.Get()) highlight->Destroy();
  _highlight = {};
}

}  // namespace board
