/*
 * Turns the level's block events into views in the scene and maps cells to world points and back.
 * The constructor subscribes to block puts, Initialize makes the two roots and passes this object
 * to each view controller, and OnLevelLoadingEnd fits the clip rectangle before the controllers
 * draw. Each put block gets a view, kept in a cache keyed by the model's address until the model
 * reports its destruction. The forward and inverse mappings share the board centre and the
 * designer offsets, so a change to one has to be mirrored in the other.
 */
#include "board/presentation/level_view/level_view_controller.h"

#include <algorithm>
#include <cmath>

#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/block_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/render/rect_mask.h"

namespace board {

// Takes the smallest and largest x and y in one pass, so neither the order of the cells nor gaps
// or duplicates matter.
std::optional<CellsBox> BoxOfCells(const std::vector<Vector2Int>& cells, const ILevelViewTransform& transform) {
  if (cells.empty()) return std::nullopt;
  std::int32_t minX = cells.front().x, maxX = minX, minY = cells.front().y, maxY = minY;
  for (const Vector2Int c : cells) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const engine::Vec3 centre =
      (transform.TransformPosition({maxX, maxY}) + transform.TransformPosition({minX, minY})) * 0.5f;
  // Both ends count, hence the + 1: cells (2,3), (3,3) and (2,4) span x 2..3 and y 3..4 and give 2
  // by 2.
  return CellsBox{centre, maxX - minX + 1, maxY - minY + 1};
}

// The settings are held by reference and read again at each mapping, so they must outlive this
// object.
LevelViewController::LevelViewController(ILevelModel& levelModel, IBlockViewFactory& blockViewFactory,
                                         const LevelFieldSettingsAsset& levelFieldSettings,
                                         std::vector<ILevelViewInitialize*> viewInitialize, engine::Scene& scene)
    : _level(levelModel),
      _blockViewFactory(blockViewFactory),
      _levelFieldSettings(levelFieldSettings),
      _viewInitialize(std::move(viewInitialize)),
      _scene(scene) {
  _putSubscription = _level.OnBlockPut.Subscribe([this](IBlockModel& model) { OnBlockPut(model); });
}

// The middle of the level's rectangle in cell units, which may fall between cells: x 0 with width
// 9 gives 4.5.
LevelViewController::Centre LevelViewController::BoardCentre() const {
  const RectInt size = _level.Size();
  return {static_cast<float>(size.x) + static_cast<float>(size.width) / 2.0f,
          static_cast<float>(size.y) + static_cast<float>(size.height) / 2.0f};
}

engine::Vec3 LevelViewController::PositionForTilemap() const {
  const Centre c = BoardCentre();
  const engine::Vec3 co = _levelFieldSettings.CenterOffset();
  // The root never moves, so its space is world space.
  return {-c.x + co.x, -c.y + co.y, co.z};
}

// With no offsets and a centre of 4.5, cell 3 lands at x = -1.5. Only x takes the centre offset; y
// takes the content offset alone.
engine::Vec3 LevelViewController::TransformPosition(Vector2Int position) const {
  const Centre c = BoardCentre();
  const engine::Vec3 co = _levelFieldSettings.CenterOffset();
  const engine::Vec3 ct = _levelFieldSettings.ContentOffset();
  return {static_cast<float>(position.x) - c.x + co.x + ct.x, static_cast<float>(position.y) - c.y + ct.y, 0.0f};
}

// Undoes TransformPosition, then rounds to the nearest cell: with centre 4.5 and no offsets, x =
// -1.4 becomes 3.1 and so cell 3. The result is not held to the board, so a point outside it gives
// a cell outside it.
Vector2Int LevelViewController::InverseTransformPosition(engine::Vec3 worldPoint) const {
  const Centre c = BoardCentre();
  const engine::Vec3 co = _levelFieldSettings.CenterOffset();
  const engine::Vec3 ct = _levelFieldSettings.ContentOffset();
  // nearbyint: an exact half goes to the even cell.
  return {static_cast<std::int32_t>(std::nearbyint(worldPoint.x + c.x - (co.x + ct.x))),
          static_cast<std::int32_t>(std::nearbyint(worldPoint.y + c.y - ct.y))};
}

IBlockView* LevelViewController::GetBlockView(const IBlockModel& model) const {
  auto it = _blockViewCache.find(&model);
  return it == _blockViewCache.end() ? nullptr : it->second;
}

void LevelViewController::SetVisible(bool visible) {
  if (_unloadedRoot) _unloadedRoot->SetActive(visible);
}

void LevelViewController::OnBlockPut(IBlockModel& model) {
  IBlockView* view = _blockViewFactory.Create(model);
  // A block for which the factory gives no view is left out of the cache, and OnBlockViewAdd is
  // not raised for it.
  if (!view) return;
  view->SetParent(_blockRoot);
  view->SetPosition(TransformPosition(model.Position()));
  _blockViewCache[&model] = view;
  _destroySubscriptions[&model] = model.OnDestroy.Subscribe([this](IBlockModel& destroyed) {
    // The key is an address, which a later block may reuse, so the entry must go when its model
    // does.
    _blockViewCache.erase(&destroyed);
    // The token is the running handler's own: drop it after the raise, not inside it.
    auto it = _destroySubscriptions.find(&destroyed);
    if (it != _destroySubscriptions.end()) {
      engine::Subscription token = std::move(it->second);
      _destroySubscriptions.erase(it);
    }
  });
  // Raised last, so a listener finds the view parented, placed and already returned by
  // GetBlockView.
  OnBlockViewAdd.Raise(model, *view);
}

void LevelViewController::Initialize() {
  _unloadedRoot = &_scene.CreateObject("_LevelView");
  _blockRoot = &_unloadedRoot->CreateChild("_Chips");
  for (auto* controller : _viewInitialize) controller->InitView(*this);
}

// Repeated at each load, since the framed cells that shape the mask belong to the level.
void LevelViewController::OnLevelLoadingEnd() {
  MaskBlocksToBoard();
  for (auto* controller : _viewInitialize) controller->StartDraw(_level, PositionForTilemap());
}

void LevelViewController::MaskBlocksToBoard() {
  if (!_blockRoot) return;
  const RectInt size = _level.Size();
  bool any = false;
  Vector2Int lo{0, 0}, hi{0, 0};
  for (std::int32_t y = size.y; y < size.y + size.height; ++y)
    for (std::int32_t x = size.x; x < size.x + size.width; ++x) {
      if (!_level.HasFrameAt({x, y})) continue;
      // The first framed cell seeds both corners; without the any flag the initial (0,0) would
      // count as a framed cell.
      lo = any ? Vector2Int{std::min(lo.x, x), std::min(lo.y, y)} : Vector2Int{x, y};
      hi = any ? Vector2Int{std::max(hi.x, x), std::max(hi.y, y)} : Vector2Int{x, y};
      any = true;
    }
  auto* mask = _blockRoot->GetComponent<engine::RectMask>();
  if (!mask) mask = &_blockRoot->AddComponent<engine::RectMask>();
  // With no framed cell the mask is switched off and its rectangle left as it was.
  mask->SetEnabled(any);
  if (!any) return;
  // Cells are one unit apart; a small margin keeps an edge block's bulge whole while a
  // block dropping in from above stays hidden until it enters the board.
  constexpr float kMargin = 0.08f;
  const engine::Vec3 a = TransformPosition(lo);
  const engine::Vec3 b = TransformPosition(hi);
  // The corners are cell centres, so one unit adds half a cell on each side: centres 8 apart give
  // 8 + 1 + 0.16 = 9.16.
  mask->SetRect({(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f},
                {b.x - a.x + 1.0f + 2.0f * kMargin, b.y - a.y + 1.0f + 2.0f * kMargin});
}

void LevelViewController::Fade(bool out) {
  for (auto& [model, view] : _blockViewCache)
    if (view) view->FadeAnimation(out);
}

void LevelViewController::Show() { Fade(false); }
void LevelViewController::Hide() { Fade(true); }

void LevelViewController::Dispose() {
  // Ends the put events first, so no new view is made while the rest is torn down.
  _putSubscription.Reset();
  _destroySubscriptions.clear();
  _blockViewCache.clear();
  if (_unloadedRoot) _unloadedRoot->Destroy();
  // With the pointer cleared, SetVisible does nothing and a second Dispose destroys nothing twice.
  _unloadedRoot = nullptr;
  _blockRoot = nullptr;
}

}  // namespace board
