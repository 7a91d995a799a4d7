#include "board/mechanics/conveyors/presentation/conveyor_views.h"

#include <cmath>

#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// Turns the object so that its x axis points from `from` to `to`.
void Face(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to) {
  object.GetTransform().localEulerAngles.z = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

void Place(engine::GameObject& object, engine::Vec3 p) { object.SetWorldPosition({p.x, p.y}); }

}  // namespace

engine::Vec3 ConveyorPortalView::Center() const {
  if (!_object) return {};
  const auto p = _object->WorldPosition();
  return {p.x, p.y, 0.0f};
}

void ConveyorPortalView::Activate() {
  if (!_object) return;
  if (auto* clips = _object->GetComponentInChildren<engine::ClipPlayer>();
      clips != nullptr && clips->HasClip("Activate"))
    clips->Play("Activate");
}

ConveyorView::ConveyorView(const IConveyorModel& model, ILevelViewTransform& viewTransform, IBlockViewFactory& factory,
                           ITilemapTileProvider& tileProvider, ITileMapLayerFactory& layerFactory,
                           engine::GameObject& root, IAnimatedLayerController* animatedLayerController)
    : _root(root.Weak()) {
  const auto& cells = model.Segments();
  _background = DrawPathBackground<ConveyorBackgroundView>(factory, ConveyorTemplates::Background, root, viewTransform,
                                                           layerFactory, tileProvider, cells);
  if (cells.size() < 2) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t j = (i + 1) % cells.size();
    if (AreConveyorNeighbours(cells[i], cells[j])) {
      if (engine::GameObject* arrow = factory.CreateCustomView(ConveyorTemplates::Arrow, root)) {
        const auto a = viewTransform.TransformPosition(cells[i]);
        const auto b = viewTransform.TransformPosition(cells[j]);
        Place(*arrow, (a + b) * 0.5f);
        Face(*arrow, a, b);
        ShowWithField(*arrow, animatedLayerController);
      }
    } else {
      DrawPortal(cells, i, j, factory, viewTransform, animatedLayerController);
      DrawPortal(cells, j, i, factory, viewTransform, animatedLayerController);
    }
  }
}

ConveyorView::~ConveyorView() {
  if (_root) _root->Destroy();
}

void ConveyorView::DrawPortal(const std::vector<Vector2Int>& cells, std::size_t i, std::size_t k,
                              IBlockViewFactory& factory, ILevelViewTransform& viewTransform,
                              IAnimatedLayerController* animatedLayerController) {
  if (!_root) return;
  engine::GameObject* portal = factory.CreateCustomView(ConveyorTemplates::Portal, *_root);
  if (portal == nullptr) return;
  const auto at = viewTransform.TransformPosition(cells[i]);
  Place(*portal, at);
  _portals[{cells[i], cells[k]}] = std::make_unique<ConveyorPortalView>(*portal);
  ShowWithField(*portal, animatedLayerController);
  // An entry portal faces along the belt into the gap, an exit portal back against it.
  if (i >= 1 && AreConveyorNeighbours(cells[i - 1], cells[i]))
    Face(*portal, viewTransform.TransformPosition(cells[i - 1]), at);
  else if (i + 1 < cells.size() && AreConveyorNeighbours(cells[i + 1], cells[i]))
    Face(*portal, viewTransform.TransformPosition(cells[i + 1]), at);
}

void ConveyorView::SetBackgroundColor(engine::Color color) {
  if (_background) _background->SetColor(color);
}

IConveyorPortalView* ConveyorView::GetPortalView(Vector2Int inPosition, Vector2Int outPosition) const {
  auto it = _portals.find({inPosition, outPosition});
  return it == _portals.end() ? nullptr : it->second.get();
}

void RegisterConveyorViewComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("ConveyorBackgroundView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<ConveyorBackgroundView>();
                                ReadPathBackgroundProperties(view, p);
                                return view;
                              });
}

}  // namespace board
