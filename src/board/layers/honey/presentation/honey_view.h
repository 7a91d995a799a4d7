#pragma once
// Drawing honey and pancakes: honey's tile layer is drawn as the carpet's, with its own
// tile set; the level editor sets many cells and loads the tiles once. A pancakes block's
// view shows its sprite each time the pooled view is bound to a block.

#include <string>
#include <vector>

#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/layers/honey/honey_model.h"
#include "board/presentation/views/layered_block_views.h"

namespace board {

class HoneyView : public CornerTileMapView {
 public:
  HoneyView() : CornerTileMapView(ETilemapTileType::TurtleDough, "Frame", 3) { _keepDrawnCells = true; }
};

// The honey's view template (CorePancakesInstaller's designer field _turtleDoughView),
// bound in the scene as an instance; its controller makes the scene's copy.
struct HoneyViewTemplate {
  std::string Name;
};

class HoneyViewController : public CornerTileViewController {
 public:
  HoneyViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                      ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                      IHoneyLevelDataModel& level, const HoneyViewTemplate& view);
};

// Honey shows the carpet's spawn effect.
class HoneySpreaderView : public IHoneySpreaderView {
 public:
  HoneySpreaderView(ILevelViewTransform& levelView, IVisualEffectsFactory& blockVisual)
      : _effect(levelView, blockVisual) {}
  void Draw(Vector2Int position) override { _effect.Draw(position); }

 private:
  CarpetSpreaderView _effect;
};

class PoolablePancakesView : public BlockViewCompanion {
 public:
  std::vector<std::string> _spriteVariants;
  // The picture at `index`, clamped to the variants; none without variants.
  const std::string* GetSprite(std::int32_t index) const;

 protected:
  void OnBlockViewInitialized() override;
  // A pancakes block has one health: it is gone after its only hit.
  void OnModuleDamaged() override {}
};

// "HoneyView" ("drawDelay") and "PoolablePancakesView" ("sprite": the child path of its
// renderer, "variants": sprite names).
void RegisterHoneyComponents(engine::TemplateLibrary& templates);

}  // namespace board
