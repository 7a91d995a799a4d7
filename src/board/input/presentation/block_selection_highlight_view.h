#pragma once
// The selected block's highlight: a pooled effect of the board, kept for the scene's life
// and moved out of sight while nothing is selected.

#include "board/input/block_selection_highlight.h"
#include "engine/scene/scene.h"

namespace board {

class ILevelViewTransform;
class IVisualEffectsFactory;

class BlockSelectionHighlightView : public IBlockSelectionHighlight {
 public:
  BlockSelectionHighlightView(IVisualEffectsFactory& effectsFactory, ILevelViewTransform& levelView)
      : _effectsFactory(effectsFactory), _levelView(levelView) {}

  void Make() override;
  void Show(Vector2Int cell) override;
  void Hide() override;
  void Destroy() override;

  // The highlight's object; none when the effect has no template.
  engine::GameObject* Highlight() const { return _highlight.Get(); }

 private:
  IVisualEffectsFactory& _effectsFactory;
  ILevelViewTransform& _levelView;
  engine::WeakRef<engine::GameObject> _highlight;
};

}  // namespace board
