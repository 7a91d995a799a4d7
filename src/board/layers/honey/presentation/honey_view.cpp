/*
 * Ties honey to the shared corner-tile drawing and gives a pooled pancakes view its sprite. The
 * honey controller adds only its template name and the event it follows; the drawing itself is
 * inherited. The registered builders fill both components from template properties.
 */
#include "board/layers/honey/presentation/honey_view.h"

#include <algorithm>
#include <limits>

#include "engine/anim/anim_templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

HoneyViewController::HoneyViewController(app::IFiberManager& fibers, IBlockViewFactory& blockViewFactory,
                                         ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                                         IHoneyLevelDataModel& level, const HoneyViewTemplate& view)
    : CornerTileViewController(fibers, blockViewFactory, tileMapLayerFactory, tileProvider, view.Name, true) {
  Follow(level.OnHoneyChange);
}

// Index 0 asks for the picture of health 1, index 2 for that of health 3. The largest 32-bit index
// is lowered by one first, because adding 1 to it would overflow.
const std::string* PoolablePancakesView::GetSprite(std::int32_t index) const {
  // The pictures are kept by health from 1: index 0 is the first.
  return SpriteByHealth(_spriteVariants, std::min(index, std::numeric_limits<std::int32_t>::max() - 1) + 1);
}

void PoolablePancakesView::OnBlockViewInitialized() {
  // A view without a renderer, or without variants, keeps whatever sprite it has.
  if (auto* renderer = Sprite())
    if (const std::string* sprite = GetSprite(0)) renderer->SetSprite(*sprite);
}

void RegisterHoneyComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("HoneyView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<HoneyView>();
    ReadCornerTileMapProperties(view, p);
    return view;
  });
  templates.RegisterComponent("PoolablePancakesView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<PoolablePancakesView>();
    view._spritePath = p.GetString("sprite", "ViewRoot");
    view._spriteVariants = engine::SplitNames(p.GetString("variants"));
    return view;
  });
}

}  // namespace board
