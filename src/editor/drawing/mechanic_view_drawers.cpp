/*
 * Rebuilds board models and their views from the level's records on every Redraw, under one root
 * object per drawer. That root is created in the constructor and joined to the drawing in
 * Initialize, which also supplies the cell-to-world transform; until then Redraw removes old
 * output but builds nothing. Conveyors and holes own their views and drop them before destroying
 * the models. The ModelViewDrawer family keeps a destroy callback per model and relies on each
 * view leaving with its model, while portals have no model and are disposed through weak
 * references.
 */
#include "editor/drawing/mechanic_view_drawers.h"

#include <cmath>

#include "board/layers/tickets/presentation/ticket_view.h"
#include "board/layers/tickets/ticket_model.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/mechanics/conveyors/conveyor_model.h"
#include "board/mechanics/conveyors/presentation/conveyor_views.h"
#include "board/model/portal_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/collector/hole_model.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/mark_generator/mark_generator_model.h"
#include "board/objects/mark_generator/presentation/mark_generator_views.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/objects/ribbon/presentation/ribbon_views.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/salver/presentation/salver_view.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/salver/salver_model.h"
#include "board/presentation/field/field_view.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/level_tiles.h"
#include "editor/drawing/tile_layer_drawers.h"

namespace editor {

using board::LevelData;
using board::Vector2Int;

// The hue circle is cut into six sectors of one unit each: the whole part of h picks the sector
// and the fraction f blends the one channel that changes there. For i = 1 and n = 4, h is 1.5, so
// sector 1 with f = 0.5 gives down = 128 and the colour {128, 255, 0}. An n of 0 gives red instead
// of dividing by zero.
engine::Color DrawerHue(std::size_t i, std::size_t n) {
  const float h = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n) * 6.0f;
  // The remainder wraps i equal to n, where h is 6, back to sector 0 and red.
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const float f = h - std::floor(h);
  // up grows from 0 to 255 across a sector while down falls from 255 to 0, so neighbouring sectors
  // meet at the same colour. Sector 0 ends near {255, 255, 0}, which is where sector 1 starts.
  const auto up = static_cast<std::uint8_t>(std::lround(255.0f * f));
  const auto down = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - f)));
  switch (sector) {
    case 0: return {255, up, 0, 255};
    case 1: return {down, 255, 0, 255};
    case 2: return {0, 255, up, 255};
    case 3: return {0, down, 255, 255};
    case 4: return {up, 0, 255, 255};
    default: return {255, 0, down, 255};
  }
}

// ---- MechanicViewDrawer ----

MechanicViewDrawer::MechanicViewDrawer(engine::Scene& scene, const char* rootName, bool startsActive)
    : _drawerRoot(&scene.CreateObject(rootName)) {
  // The group's state before the first SetVisible. Portals pass true because their SetVisible does
  // nothing and could not switch the root on later; the other drawers here pass false.
  _drawerRoot->SetActive(startsActive);
}

// The pointer kept here also marks the drawer as ready: each Redraw tests it before building, and
// the Build methods use it without a check of their own.
void MechanicViewDrawer::Initialize(ILevelDrawingRoot& root) {
  _viewRoot = &root;
  root.AttachChild(*_drawerRoot);
}

// ---- conveyors and collector paths ----

ConveyorDrawer::ConveyorDrawer(board::IBlockViewFactory& blockViewFactory,
                               board::ITilemapTileProvider& backgroundTileProvider,
                               board::ITileMapLayerFactory& tileMapLayerFactory,
                               const board::ConveyorViewBlueprints& blueprints, engine::Scene& scene)
    : MechanicViewDrawer(scene, "_Conveyors", false),
      _blockViewFactory(blockViewFactory),
      _backgroundTileProvider(backgroundTileProvider),
      _tileMapLayerFactory(tileMapLayerFactory),
      _blueprints(blueprints) {}

// Defined here, where ConveyorView is a full type, because destroying a unique_ptr to the type the
// header merely forward-declares would not compile. Members go in reverse order of declaration, so
// the views are destroyed before the models they were built on.
ConveyorDrawer::~ConveyorDrawer() = default;

// Views go first because each was built on a reference to its model. Everything from the previous
// level is removed before the root is tested, so a drawer without a root ends up empty rather than
// stale.
void ConveyorDrawer::Redraw(const LevelData& level) {
  // A view destroys its object, and its drawing with it.
  _views.clear();
  for (const auto& model : _conveyors) model->Destroy();
  _conveyors.clear();
  if (!_viewRoot) return;
  const auto& conveyors = level.Conveyors;
  // The index and the count together choose the hue, so the colours spread evenly over the belts
  // of this level: two belts are red and cyan, three are red, green and blue. Adding a belt can
  // therefore recolour the others.
  for (std::size_t i = 0; i < conveyors.size(); ++i) {
    auto model = std::make_shared<board::ConveyorModel>(conveyors[i].Segments);
    // Each belt draws under an object of its own, which goes with its view.
    auto view = std::make_unique<board::ConveyorView>(*model, *_viewRoot, _blockViewFactory, _backgroundTileProvider,
                                                      _tileMapLayerFactory, _drawerRoot->CreateChild("_Conveyor"),
                                                      nullptr, _blueprints);
    // Belts are told apart by colour.
    view->SetBackgroundColor(DrawerHue(i, conveyors.size()));
    _views.push_back(std::move(view));
    // Moving the shared_ptr leaves the model itself where it is, so the reference given to the
    // view stays valid. Both vectors grow together, and the view at an index belongs to the model
    // at the same index.
    _conveyors.push_back(std::move(model));
  }
}

HoleDrawer::HoleDrawer(board::IBlockViewFactory& blockViewFactory, board::ITilemapTileProvider& tilemapTileProvider,
                       board::ITileMapLayerFactory& tileMapLayerFactory, const board::HoleViewBlueprints& blueprints,
                       engine::Scene& scene)
    : MechanicViewDrawer(scene, "_Holes", false),
      _blockViewFactory(blockViewFactory),
      _tilemapTileProvider(tilemapTileProvider),
      _tileMapLayerFactory(tileMapLayerFactory),
      _blueprints(blueprints) {}

// Needs the full HoleView type, as the conveyor drawer's destructor needs its own view type.
HoleDrawer::~HoleDrawer() = default;

// Follows the same order as the conveyors: views, then models, then the rebuild. The paths come
// from the Holes list of the collector data, and an empty list just leaves the group empty.
void HoleDrawer::Redraw(const LevelData& level) {
  _views.clear();
  for (const auto& model : _holes) model->Destroy();
  _holes.clear();
  if (!_viewRoot) return;
  const auto& holes = level.Of<board::CollectorLevelData>().Holes;
  for (std::size_t i = 0; i < holes.size(); ++i) {
    auto model = std::make_shared<board::HoleModel>(holes[i].Segments);
    // The view draws its own collector from its template: there is no collector block.
    auto view = std::make_unique<board::HoleView>(*model, *_viewRoot, _blockViewFactory, _tilemapTileProvider,
                                                  _tileMapLayerFactory, _drawerRoot->CreateChild("_Hole"), nullptr,
                                                  _blueprints);
    // Hues are spread over the holes alone, so the first hole and the first conveyor are both red.
    view->SetBackgroundColor(DrawerHue(i, holes.size()));
    _views.push_back(std::move(view));
    _holes.push_back(std::move(model));
  }
}

// ---- the views that follow their models ----

ModelViewDrawer::ModelViewDrawer(board::IBlockViewFactory& viewFactory, std::string viewTemplate, engine::Scene& scene,
                                 const char* rootName)
    : MechanicViewDrawer(scene, rootName, false), _viewFactory(viewFactory), _template(std::move(viewTemplate)) {}

// The base handles teardown and the root check, so a Build override can assume that the old models
// are destroyed and that _viewRoot is set.
void ModelViewDrawer::Redraw(const LevelData& level) {
  // Each destroyed model takes its view out of the scene.
  for (const auto& destroy : _destroyers) destroy();
  // Each callback owns a share of its model, so clearing them lets the drawer's models go. It has
  // to follow the loop, which still needs those models to call Destroy.
  _destroyers.clear();
  if (_viewRoot) Build(level, *_drawerRoot);
}

// The body is in this source file, so the template can be used by the Build methods below but not
// from other files without an explicit instantiation. The returned pointer is not stored by the
// drawer; null means that the record gets no view.
template <typename V>
V* ModelViewDrawer::MakeView(engine::GameObject& parent) {
  return board::CreateLayerView<V>(_viewFactory, _template, parent);
}

MarkGeneratorDrawer::MarkGeneratorDrawer(board::IBlockViewFactory& viewFactory,
                                         board::IVisualEffectsFactory& visualEffects,
                                         board::IAnimatedLayerController* animatedLayerController, engine::Scene& scene,
                                         std::string viewTemplate)
    : ModelViewDrawer(viewFactory, std::move(viewTemplate), scene, "_MarkGenerator"),
      _visualEffects(visualEffects),
      _animatedLayerController(animatedLayerController) {}

// The optional animation controller may be null, in which case the views are still built but not
// subscribed. Gone views are dropped once before the loop, after Redraw has destroyed the old
// models, and not at all when the level has no generators.
void MarkGeneratorDrawer::Build(const LevelData& level, engine::GameObject& parent) {
  const auto& generators = level.Of<board::MarkGeneratorLevelData>().MarkGenerators;
  // The registry keeps every view it was given until it is told to drop the gone ones.
  if (_animatedLayerController && !generators.empty()) _animatedLayerController->CheckNulls();
  for (const auto& record : generators) {
    // Keep takes the model before the view is tried, so a failed template still leaves a model
    // that the next Redraw destroys. The reference stays good because the stored callback shares
    // ownership.
    auto& model = Keep(std::make_shared<board::MarkGeneratorModel>(record));
    auto* view = MakeView<board::MarkGeneratorView>(parent);
    if (!view) continue;
    // The view is initialised with its model before it is handed to the controller, so what gets
    // subscribed is already set up.
    view->Initialize(model, *_viewRoot, &_visualEffects);
    if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
  }
}

SalverDrawer::SalverDrawer(board::IBlockViewFactory& viewFactory, board::IVisualEffectsFactory& visualEffects,
                           engine::Scene& scene, std::string viewTemplate)
    : ModelViewDrawer(viewFactory, std::move(viewTemplate), scene, "_Salvers"), _visualEffects(visualEffects) {}

// One model and one view per record, built from the record's health and parts. A view that cannot
// be made is skipped and the loop goes on with the next salver.
void SalverDrawer::Build(const LevelData& level, engine::GameObject& parent) {
  for (const auto& record : level.Of<board::SalverLevelData>().Salvers) {
    auto& model = Keep(std::make_shared<board::SalverModel>(record.Health, record.Parts));
    if (auto* view = MakeView<board::SalverView>(parent)) view->Initialize(model, *_viewRoot, &_visualEffects);
  }
}

TicketDrawer::TicketDrawer(board::IBlockViewFactory& viewFactory, engine::Scene& scene, std::string viewTemplate)
    : ModelViewDrawer(viewFactory, std::move(viewTemplate), scene, "_Tickets") {}

// Works as the salvers do, but a ticket model takes just the parts, and its view gets no effects
// factory.
void TicketDrawer::Build(const LevelData& level, engine::GameObject& parent) {
  for (const auto& record : level.Of<board::TicketsLevelData>().Tickets) {
    auto& model = Keep(std::make_shared<board::TicketModel>(record.Parts));
    if (auto* view = MakeView<board::TicketView>(parent)) view->Initialize(model, *_viewRoot);
  }
}

// The tile layer is made once here and reused by every Redraw, unlike the chain views, which are
// rebuilt each time.
RibbonChainDrawer::RibbonChainDrawer(board::IBlockViewFactory& viewFactory, board::ITileMapLayerFactory& layerFactory,
                                     ILevelTileProvider& levelTileProvider, engine::Scene& scene,
                                     std::string viewTemplate)
    : ModelViewDrawer(viewFactory, std::move(viewTemplate), scene, "_Ribbons"),
      _ribbons(layerFactory.CreateLayer()),
      _levelTileProvider(levelTileProvider) {
  _ribbons->SetSortingLayer(EditorSortingLayers::Blocks);
  // Starts clear to match the root, which this drawer creates inactive.
  _ribbons->SetColor(kDrawerClear);
  _ribbons->Transform().SetParent(_drawerRoot, false);
}

// The root switch covers the chain views and the tint covers the tile layer; both have to change
// together, or the tiles would keep the clear tint they start with after the group is shown.
void RibbonChainDrawer::SetVisible(bool isVisible) {
  MechanicViewDrawer::SetVisible(isVisible);
  _ribbons->SetColor(isVisible ? kDrawerWhite : kDrawerClear);
}

// Destroying the old models does not touch the shared tile layer, so it is cleared here before new
// tiles are set. Its position is also read again from the root, as it may have changed since the
// last Redraw.
void RibbonChainDrawer::Build(const LevelData& level, engine::GameObject& parent) {
  _ribbons->Clear();
  PlaceAtWorld(_ribbons->Transform(), _viewRoot->PositionForTilemap());
  for (const auto& chain : level.Of<board::RibbonLevelData>().RibbonChains) {
    std::vector<Vector2Int> parts;
    parts.reserve(chain.Ribbons.size());
    // The chain model takes positions alone, in the record's order; the hit points stay in the
    // record and are read again for the tiles below.
    for (const auto& ribbon : chain.Ribbons) parts.push_back(ribbon.Position);
    auto& model = Keep(std::make_shared<board::RibbonChainModel>(std::move(parts)));
    // The tiles do not depend on this view: if the template fails, the line is missing but the
    // ribbons' tiles are still set.
    if (auto* view = MakeView<board::RibbonChainView>(parent)) view->Initialize(model, *_viewRoot);
    // The line comes from the view, each ribbon's hit points from its tile.
    for (const auto& ribbon : chain.Ribbons)
      if (const board::TileAsset* tile = _levelTileProvider.GetBlockTile(board::EBlockType::RIBBON, ribbon.Health - 1))
        _ribbons->SetTile(ribbon.Position, *tile);
  }
}

// ---- portals ----

PortalDrawer::PortalDrawer(board::IBlockPortalViewFactory& portalFactory, engine::Scene& scene)
    : MechanicViewDrawer(scene, "_portals", true), _portalFactory(portalFactory) {}

PortalDrawer::~PortalDrawer() = default;

// The portal views are held by weak reference, so one may already be gone by the next Redraw; the
// test skips it before Dispose is called.
void PortalDrawer::Redraw(const LevelData& level) {
  for (auto& portal : _portals)
    if (portal) portal->Dispose();
  _portals.clear();
  if (!_viewRoot) return;
  // Adds one marker, or nothing when the factory gave no view. The marker is put under the
  // drawer's root first and placed in the world after that, so its final position is set with the
  // parent already in place.
  const auto place = [this](engine::WeakRef<board::BlockPortalView> view, Vector2Int cell) {
    if (!view) return;
    view->Object().SetParent(_drawerRoot, false);
    PlaceAtWorld(view->Object(), _viewRoot->TransformPosition(cell));
    _portals.push_back(std::move(view));
  };
  // A portal adds up to two entries to _portals, entry before exit. A marker that could not be
  // made is left out, so ViewCount can be less than twice the number of portals.
  for (const auto& portal : level.Of<board::PortalLevelData>().Portals) {
    place(_portalFactory.CreateViewPortalIn(), portal.PositionIn);
    place(_portalFactory.CreateViewPortalOut(), portal.PositionOut);
  }
}

}  // namespace editor
