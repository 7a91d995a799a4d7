/*
 * Builds what a belt looks like: a background along its cells, an arrow between neighbouring cells
 * and a pair of portals across each gap. The ConveyorView constructor walks the links from cell to
 * cell, and DrawPortal stores each portal under its own cell and the cell it leads to, which is
 * how GetPortalView finds it during a step. Center and Activate then serve the moving block. The
 * registration at the end lets templates create the portal and background components from their
 * properties.
 */
#include "board/mechanics/conveyors/presentation/conveyor_views.h"

#include <cmath>

#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// Turns the object so that its x axis points from `from` to `to`.
void Face(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to) {
  // atan2 gives radians while the transform holds degrees: a target straight above gives about
  // 1.5708, which becomes 90.
  object.GetTransform().localEulerAngles.z = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

void Place(engine::GameObject& object, engine::Vec3 p) { object.SetWorldPosition({p.x, p.y}); }

}  // namespace

// Scales the configured offset, turns it by the portal's angle and adds the portal's position. An
// offset of (1, 0) at scale 2 and 90 degrees becomes (0, 2), so a portal at (3, 4) has its centre
// at (3, 6).
engine::Vec3 ConveyorPortalView::Center() const {
  const engine::Transform& t = Owner().GetTransform();
  const float radians = t.localEulerAngles.z * 3.14159265358979f / 180.0f;
  const float x = _portalCenter.x * t.localScale.x;
  const float y = _portalCenter.y * t.localScale.y;
  const auto p = Owner().WorldPosition();
  // The portal stands under the belt's root, which is not turned or scaled.
  return {p.x + x * std::cos(radians) - y * std::sin(radians), p.y + x * std::sin(radians) + y * std::cos(radians),
          0.0f};
}

void ConveyorPortalView::Activate() {
  // Looked up on first use and kept. While the child is not found, each activation tries again; an
  // empty path means no particles.
  if (!_activationParticles && !_activationParticlesPath.empty())
    _activationParticles = Owner().Find(_activationParticlesPath);
  if (_activationAnimation) {
    // Stopped first, so that a block arriving while the clip still runs starts it again.
    _activationAnimation->Stop();
    _activationAnimation->Play();
  }
  if (_activationParticles) {
    // Switching an object on has no effect when it is already on, so it is switched off first.
    _activationParticles->SetActive(false);
    _activationParticles->SetActive(true);
  }
}

ConveyorView::ConveyorView(const IConveyorModel& model, ILevelViewTransform& viewTransform, IBlockViewFactory& factory,
                           ITilemapTileProvider& tileProvider, ITileMapLayerFactory& layerFactory,
                           engine::GameObject& root, IAnimatedLayerController* animatedLayerController,
                           const ConveyorViewBlueprints& blueprints)
    : _root(root.Weak()) {
  const auto& cells = model.Segments();
  _background = DrawPathBackground<ConveyorBackgroundView>(factory, ConveyorTemplates::Background, root, viewTransform,
                                                           layerFactory, tileProvider, cells);
  // A single cell has no next cell to link to; it gets the background only.
  if (cells.size() < 2) return;
  // The link from the last cell to the first is included. Four cells in an open row get three
  // arrows, and the closing link, whose ends are not neighbours, gets portals in the fourth and
  // first cells.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t j = (i + 1) % cells.size();
    if (AreConveyorNeighbours(cells[i], cells[j])) {
      if (engine::GameObject* arrow = factory.CreateCustomView(blueprints._arrowBlueprint, root)) {
        const auto a = viewTransform.TransformPosition(cells[i]);
        const auto b = viewTransform.TransformPosition(cells[j]);
        Place(*arrow, (a + b) * 0.5f);
        Face(*arrow, a, b);
        ShowWithField<ConveyorArrowView>(*arrow, animatedLayerController);
      }
    } else {
      // One portal for each direction of the gap: the animator asks for (cell, target) as the
      // entry and (target, cell) as the exit, and needs both.
      DrawPortal(cells, i, j, factory, viewTransform, animatedLayerController, blueprints._portalBlueprint);
      DrawPortal(cells, j, i, factory, viewTransform, animatedLayerController, blueprints._portalBlueprint);
    }
  }
}

ConveyorView::~ConveyorView() {
  // The root is held weakly, as it may already have been destroyed elsewhere.
  if (_root) _root->Destroy();
}

// Draws the portal standing in cells[i] that leads to cells[k]. With a gap between cells 1 and 2,
// the call for cell 1 faces it from cell 0 towards cell 1, and the call for cell 2 faces it from
// cell 3 towards cell 2. A cell with no neighbour on either side keeps the rotation the portal was
// created with.
void ConveyorView::DrawPortal(const std::vector<Vector2Int>& cells, std::size_t i, std::size_t k,
                              IBlockViewFactory& factory, ILevelViewTransform& viewTransform,
                              IAnimatedLayerController* animatedLayerController, const std::string& portalBlueprint) {
  if (!_root) return;
  engine::GameObject* portal = factory.CreateCustomView(portalBlueprint, *_root);
  if (portal == nullptr) return;
  const auto at = viewTransform.TransformPosition(cells[i]);
  Place(*portal, at);
  auto* view = portal->GetComponent<ConveyorPortalView>();
  // Without its component the portal cannot be used, so the object is removed and nothing is
  // stored. GetPortalView then returns null for this pair, and the block glides across instead.
  if (view == nullptr) {
    engine::Log::Error("ConveyorView: the template '" + portalBlueprint + "' has no ConveyorPortalView");
    portal->Destroy();
    return;
  }
  // The order of the two cells matters in the key, and the handle does not own the portal.
  _portals[{cells[i], cells[k]}] = portal->Weak(view);
  if (animatedLayerController) animatedLayerController->SubscribeView(*view);
  // An entry portal faces along the belt into the gap, an exit portal back against it.
  if (i >= 1 && AreConveyorNeighbours(cells[i - 1], cells[i]))
    Face(*portal, viewTransform.TransformPosition(cells[i - 1]), at);
  else if (i + 1 < cells.size() && AreConveyorNeighbours(cells[i + 1], cells[i]))
    Face(*portal, viewTransform.TransformPosition(cells[i + 1]), at);
}

void ConveyorView::SetBackgroundColor(engine::Color color) {
  if (_background) _background->SetColor(color);
}

// Uses find because indexing would add an empty entry for links without a portal.
IConveyorPortalView* ConveyorView::GetPortalView(Vector2Int inPosition, Vector2Int outPosition) const {
  auto it = _portals.find({inPosition, outPosition});
  return it == _portals.end() ? nullptr : it->second.Get();
}

void RegisterConveyorViewComponents(engine::TemplateLibrary& templates) {
  // Its parts are children, found once the whole portal exists.
  templates.RegisterComponent(
      "ConveyorPortalView", [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<ConveyorPortalView>();
        const std::vector<float> center = p.GetFloats("portalCenter");
        // An absent centre is accepted and leaves the default; otherwise two or three numbers are
        // required.
        if (!center.empty() && center.size() != 2 && center.size() != 3)
          p.Fail("portalCenter", "expected [x, y] or [x, y, z]");
        for (std::size_t i = 0; i < center.size(); ++i)
          (i == 0 ? view._portalCenter.x : i == 1 ? view._portalCenter.y : view._portalCenter.z) = center[i];
        // Finds only a player already on the object at this point. Without one, Activate skips the
        // clip.
        view._activationAnimation = obj.GetComponent<engine::ClipPlayer>();
        view.viewAnimation = view._activationAnimation;
        view.showAnimName = p.GetString("showAnimName");
        view.hideAnimName = p.GetString("hideAnimName");
        // Only the path is kept here, since the child may not exist yet; Activate resolves it.
        view._activationParticlesPath = p.GetString("activationParticles");
        return view;
      });
  templates.RegisterComponent("ConveyorBackgroundView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<ConveyorBackgroundView>();
                                ReadPathBackgroundProperties(view, p);
                                return view;
                              });
}

}  // namespace board
