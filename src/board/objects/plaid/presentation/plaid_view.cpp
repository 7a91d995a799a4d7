/*
 * Draws each plaid as a badge with its first goal's icon and amount, plus a tile layer over its
 * cells. The controller makes a view when a plaid is put, and from then on the view listens to the
 * plaid itself. It ends in one of two ways: a met goal starts a fade after which the view destroys
 * itself, while a plaid destroyed without completing takes the view away at once. Icons and tiles
 * arrive through callbacks, so each callback first checks that the view still exists.
 */
#include "board/objects/plaid/presentation/plaid_view.h"

#include <algorithm>
#include <cmath>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/field/tilemap.h"
#include "engine/anim/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- PlaidView ----

void PlaidView::Initialize(IPlaidModel& plaid, IGoalIconProvider& goalIconProvider, ILevelViewTransform& viewTransform,
                           ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  // Looked up only while unset, so a second call keeps what was found. A missing child leaves the
  // pointer null, and later uses skip it.
  if (_goalSpriteRenderer == nullptr && !_goalSpritePath.empty())
    if (engine::GameObject* icon = Owner().Find(_goalSpritePath))
      _goalSpriteRenderer = icon->GetComponent<engine::SpriteRenderer>();
  if (_goalAmountText == nullptr && !_goalAmountPath.empty())
    if (engine::GameObject* amount = Owner().Find(_goalAmountPath))
      _goalAmountText = amount->GetComponent<engine::TextRenderer>();

  _plaid = &plaid;
  const std::vector<EGoalType> goals = plaid.Goals();
  // The badge has room for one goal, so only the first kind is shown.
  const EGoalType kind = goals.empty() ? EGoalType::None : goals.front();
  if (kind != EGoalType::None) {
    auto alive = _alive.Watch();
    goalIconProvider.GetSpriteAsync(kind, [this, alive](const std::string& sprite) {
      // The token is tested first: if the view is gone, reading any member through this would
      // already be invalid.
      if (!alive || _goalSpriteRenderer == nullptr) return;
      _goalSpriteRenderer->SetSprite(sprite);
    });
    if (_goalAmountText) _goalAmountText->SetText(std::to_string(plaid.GetGoalAmountLeft(kind)));
  }

  // The badge grows with the plaid's extent along its first cell's row and column.
  const auto& parts = plaid.Parts();
  engine::Vec3 sum{0.0f, 0.0f, 0.0f};
  std::int32_t width = 0, height = 0;
  for (const Vector2Int cell : parts) {
    sum = sum + viewTransform.TransformPosition(cell);
    if (cell.y == parts.front().y) ++width;
    if (cell.x == parts.front().x) ++height;
  }
  // The shorter side decides the size. A block of 3 by 2 cells gives 0.6 * 2 = 1.2, a single row
  // gives 0.6, and 3 by 3 would give 1.8 but is held at 1.5. The lower limit of 1 on each side
  // keeps the scale above zero, which the division for the cloth layer below needs.
  const float scale = std::min(1.5f, 0.6f * static_cast<float>(std::min(std::max(height, 1), std::max(width, 1))));
  Owner().GetTransform().localScale = {scale, scale, scale};
  const float count = static_cast<float>(std::max<std::size_t>(parts.size(), 1));
  // The mean of the cell positions, so an irregular shape is centred by its cells and not by its
  // bounding box. With no cells the divisor is 1 and the badge lands at the origin.
  Owner().SetWorldPosition({sum.x / count, sum.y / count});

  _tilemapLayer = layerFactory.CreateAnimatedLayer();
  if (_tilemapLayer) {
    engine::GameObject& layer = _tilemapLayer->Transform();
    layer.SetParent(&Owner(), false);
    // The cloth lies on the board's own grid, unscaled by the badge.
    layer.GetTransform().localScale = {1.0f / scale, 1.0f / scale, 1.0f / scale};
    const engine::Vec3 origin = viewTransform.PositionForTilemap();
    // Set in world space and after parenting, so the badge's own position does not shift the grid.
    layer.SetWorldPosition({origin.x, origin.y});
    if (!_maskedMaterial.empty()) _tilemapLayer->SetMaterialLayer(_maskedMaterial);
    if (!_layerSortingLayer.empty()) _tilemapLayer->SetSortingLayer(_layerSortingLayer);
    _tilemapLayer->SetSortingOrder(-1);
    auto alive = _alive.Watch();
    tileProvider.GetTile(ETilemapTileType::Plaid, 0, [this, alive](const TileAsset* tile) {
      // The tile may arrive after Complete has let go of the plaid while the view is still fading,
      // so the plaid is checked as well as the view.
      if (!alive || tile == nullptr || _tilemapLayer == nullptr || _plaid == nullptr) return;
      for (const Vector2Int cell : _plaid->Parts()) _tilemapLayer->SetTile(cell, *tile);
    });
  }

  // Drops the listeners of an earlier Initialize, so the view follows one plaid at a time.
  _plaidSubscriptions.Clear();
  _plaidSubscriptions += plaid.OnGoalAmountChange.Subscribe([this](IGoalModel&, EGoalType kind, std::int32_t) {
    if (_plaid) OnPlaidGoalUpdate(*_plaid, kind);
  });
  _plaidSubscriptions += plaid.OnDestroy.Subscribe([this](IPlaidModel&) { OnPlaidDestroy(); });
}

engine::Vec3 PlaidView::GetGoalCenter(EGoalType) const {
  // Falls back to the badge itself when there is no icon.
  const engine::GameObject& at = _goalSpriteRenderer ? _goalSpriteRenderer->Owner() : Owner();
  const auto p = at.WorldPosition();
  return {p.x, p.y, 0.0f};
}

void PlaidView::OnPlaidGoalUpdate(IPlaidModel& plaid, EGoalType kind) {
  // A raise in progress still reaches this view after it let go of the plaid.
  if (_completing || viewAnimation == nullptr) return;
  viewAnimation->Stop();
  // Completion is tested before the update animation, so the final change plays only the
  // completion. Without an animation player this point is not reached, and the view then goes with
  // the plaid in OnPlaidDestroy.
  if (plaid.IsComplete()) {
    Complete();
    return;
  }
  if (!_onUpdateAnimationName.empty()) viewAnimation->Play(_onUpdateAnimationName);
  if (_goalAmountText) _goalAmountText->SetText(std::to_string(plaid.GetGoalAmountLeft(kind)));
}

void PlaidView::Complete() {
  // The plaid is destroyed soon after its goal is met. This flag makes OnPlaidDestroy leave the
  // view alone, so the fade can outlive the model; for the same reason the pointer is dropped here
  // and FadeOut never touches the plaid.
  _completing = true;
  if (!_onCompleteAnimationName.empty()) viewAnimation->Play(_onCompleteAnimationName);
  _plaidSubscriptions.Clear();
  _plaid = nullptr;
  StartRoutine(FadeOut());
}

void PlaidView::OnPlaidDestroy() {
  if (_completing) return;
  _plaidSubscriptions.Clear();
  _plaid = nullptr;
  Owner().Destroy();
}

// Fades only the cloth's alpha and keeps its colour. With a duration of 0.3, a timer of 0.15 gives
// alpha 0.5, which rounds to 128 of 255. A duration of zero skips the loop, and with it the
// division, so the view goes right after the delay.
engine::Routine PlaidView::FadeOut() {
  co_await engine::NextFrame{};
  co_await engine::WaitForSeconds{_layerFadeOutDelay};
  float timer = 0.0f;
  while (timer < _laterFadeOutDuration) {
    if (_tilemapLayer) {
      engine::Color colour = _tilemapLayer->Color();
      const float alpha = std::clamp(1.0f - timer / _laterFadeOutDuration, 0.0f, 1.0f);
      colour.a = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
      _tilemapLayer->SetColor(colour);
    }
    co_await engine::NextFrame{};
    // Added after the wait, so the first pass draws the cloth fully opaque and each later one
    // counts the frame just passed.
    timer += Owner().GetScene().Clock().deltaTime;
  }
  Owner().Destroy();
}

// ---- PlaidViewController ----

PlaidViewController::PlaidViewController(ILevelDataModel<IPlaidModel>& plaids, IBlockViewFactory& blockViewFactory,
                                         ITileMapLayerFactory& layerFactory, IGoalIconProvider& goalIconProvider,
                                         ITilemapTileProvider& tileProvider,
                                         IAnimatedLayerController* animatedLayerController, std::string plaidView)
    : _blockViewFactory(blockViewFactory),
      _layerFactory(layerFactory),
      _goalIconProvider(goalIconProvider),
      _tileProvider(tileProvider),
      _animatedLayerController(animatedLayerController),
      _template(std::move(plaidView)) {
  _subscriptions += plaids.OnPut.Subscribe([this](IPlaidModel& plaid) { CreatePlaidView(plaid); });
  // Only the map entry goes here. The view destroys itself, either at once or after its fade, so
  // View returns null for a plaid whose badge may still be fading.
  _subscriptions += plaids.OnDestroy.Subscribe([this](IPlaidModel& plaid) { _views.erase(&plaid); });
}

PlaidView* PlaidViewController::View(const IPlaidModel& plaid) const {
  const auto it = _views.find(&plaid);
  // The entry can outlast its view, so the weak reference is checked as well.
  if (it == _views.end() || !it->second) return nullptr;
  return it->second.Get();
}

void PlaidViewController::Dispose() {
  _subscriptions.Clear();
  _views.clear();
}

void PlaidViewController::CreatePlaidView(IPlaidModel& plaid) {
  // Plaids come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  auto* view = CreateLayerView<PlaidView>(_blockViewFactory, _template, _levelViewTransform->ViewRoot());
  if (view == nullptr) return;
  view->Initialize(plaid, _goalIconProvider, *_levelViewTransform, _layerFactory, _tileProvider);
  // Held weakly because the view decides its own end; the map must neither keep it alive nor point
  // at a destroyed one.
  _views[&plaid] = view->Owner().Weak(view);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
}

void RegisterPlaidComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent(
      "PlaidView", [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = obj.AddComponent<PlaidView>();
        view._goalSpritePath = p.GetString("goalSprite");
        view._goalAmountPath = p.GetString("goalAmount");
        view._onUpdateAnimationName = p.GetString("onUpdateAnimationName");
        view._onCompleteAnimationName = p.GetString("onCompleteAnimationName");
        // The field's initial value serves as the fallback, so a template without the key keeps
        // 0.1 here and 0.3 for the duration below.
        view._layerFadeOutDelay = p.GetFloat("layerFadeOutDelay", view._layerFadeOutDelay);
        view._laterFadeOutDuration = p.GetFloat("layerFadeOutDuration", view._laterFadeOutDuration);
        view._maskedMaterial = p.GetString("maskedMaterial");
        view._layerSortingLayer = p.GetString("layerSortingLayer");
        ReadAnimatedViewProperties(view, obj, p);
        return view;
      });
}

}  // namespace board
