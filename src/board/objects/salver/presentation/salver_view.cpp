/*
 * Draws each salver as one tray centred on its cells and keeps the coins in step with the model.
 * The controller needs its level transform from InitView before a salver is put; OnPut then makes
 * a view, initialises it and files a weak reference under the model's address. From there the view
 * listens to the model itself: a hit redraws the coins, the last one starts the burst, and the
 * model's destruction removes the object.
 */
#include "board/objects/salver/presentation/salver_view.h"

#include <algorithm>
#include <cmath>

#include "board/ports/visual_effects.h"
#include "board/presentation/field/field_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- SalverView ----

void SalverView::Initialize(ISalverModel& salver, ILevelViewTransform& viewTransform, IVisualEffectsFactory* effects) {
  // A path that finds no child is skipped, so the coins after it move down one index.
  if (_coins.empty())
    for (const std::string& path : _coinPaths)
      if (engine::GameObject* coin = Owner().Find(path)) _coins.push_back(coin);
  if (_sortingGroup == nullptr) _sortingGroup = Owner().GetComponent<engine::SortingGroup>();
  _effects = effects;

  engine::Vec3 sum{0.0f, 0.0f, 0.0f};
  for (const Vector2Int cell : salver.Parts()) sum = sum + viewTransform.TransformPosition(cell);
  // At least 1, so a salver without parts does not divide by zero. Cells drawn at x 0, 1 and 2 put
  // the tray at x 1.
  const float count = static_cast<float>(std::max<std::size_t>(salver.Parts().size(), 1));
  Owner().SetWorldPosition({sum.x / count, sum.y / count});
  // Lower trays in front: each view sorts by its height on the board.
  if (_sortingGroup)
    _sortingGroup->SetSortingOrder(static_cast<std::int32_t>(std::trunc(Owner().WorldPosition().y * 100.0f)));
  RedrawCoins(salver.Health());

  // Cleared first, so a second Initialize leaves neither doubled handlers nor handlers on an
  // earlier model.
  _modelSubscriptions.Clear();
  _modelSubscriptions += salver.OnDestroy.Subscribe([this](ISalverModel& s) { OnModelDestroy(s); });
  _modelSubscriptions += salver.OnDamageTake.Subscribe([this](ISalverModel& s) { OnModelDamageTaken(s); });
}

void SalverView::RedrawCoins(std::int32_t health) {
  // With health 2 and four coins, indexes 0 and 1 stay active. The signed cast makes a negative
  // health hide every coin instead of wrapping round.
  for (std::size_t i = 0; i < _coins.size(); ++i) _coins[i]->SetActive(static_cast<std::int64_t>(i) < health);
}

engine::Vec3 SalverView::GetCoinPosition(std::int32_t atHealth) const {
  const auto count = static_cast<std::int64_t>(_coins.size());
  // Health counts from 1 and coins from 0, so atHealth 3 gives index 2. The upper bound is count
  // rather than count - 1, so health beyond the coins reaches the origin below; 0 or less gives
  // the first coin.
  const std::int64_t index = std::clamp<std::int64_t>(static_cast<std::int64_t>(atHealth) - 1, 0, count);
  if (index >= count) return {0.0f, 0.0f, 0.0f};
  const auto p = _coins[static_cast<std::size_t>(index)]->WorldPosition();
  return {p.x, p.y, 0.0f};
}

void SalverView::OnModelDamageTaken(ISalverModel& salver) {
  if (salver.Health() > 0) {
    if (viewAnimation && !_hitAnimName.empty()) viewAnimation->Play(_hitAnimName);
    RedrawCoins(salver.Health());
  } else {
    PlayDestroyEffect();
  }
}

void SalverView::PlayDestroyEffect() {
  // The last hit and the model's destruction can both get here; the flag lets the burst play once.
  if (_destroyEffectPlayed || _effects == nullptr) return;
  _destroyEffectPlayed = true;
  if (PoolableVisualEffect* effect = _effects->CreateFromPool(EVisualEffectType::SALVER_DESTROY, true)) {
    const auto p = Owner().WorldPosition();
    effect->SetPosition({p.x, p.y, 0.0f});
  }
}

void SalverView::OnModelDestroy(ISalverModel& salver) {
  // The mechanic may empty the salver before this view hears of the last hit.
  if (salver.Health() == 0) PlayDestroyEffect();
  _modelSubscriptions.Clear();
  Owner().Destroy();
}

// ---- SalverViewController ----

SalverViewController::SalverViewController(ILevelDataModel<ISalverModel>& salvers, IBlockViewFactory& blockViewFactory,
                                           IVisualEffectsFactory* effects,
                                           IAnimatedLayerController* animatedLayerController, std::string salverView)
    : _blockViewFactory(blockViewFactory),
      _effects(effects),
      _animatedLayerController(animatedLayerController),
      _template(std::move(salverView)) {
  _subscriptions += salvers.OnPut.Subscribe([this](ISalverModel& salver) { CreateSalverView(salver); });
  // The key is an address that a later salver could be given again, so the entry must go with its
  // model.
  _subscriptions += salvers.OnDestroy.Subscribe([this](ISalverModel& salver) { _views.erase(&salver); });
}

void SalverViewController::CreateSalverView(ISalverModel& salver) {
  // Salvers come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  auto* view = CreateLayerView<SalverView>(_blockViewFactory, _template, _levelViewTransform->ViewRoot());
  if (view == nullptr) return;
  view->Initialize(salver, *_levelViewTransform, _effects);
  // Held weakly, since the view destroys its own object in OnModelDestroy; GetSalverView turns an
  // expired reference into null.
  _views[&salver] = view->Owner().Weak(view);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
}

ISalverView* SalverViewController::GetSalverView(const ISalverModel& salver) const {
  const auto it = _views.find(&salver);
  if (it == _views.end() || !it->second) return nullptr;
  return it->second.Get();
}

void SalverViewController::Dispose() {
  _subscriptions.Clear();
  _views.clear();
}

void RegisterSalverComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("SalverView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<SalverView>();
                                view._coinPaths = engine::SplitNames(p.GetString("coins"));
                                view._hitAnimName = p.GetString("hitAnimName");
                                ReadAnimatedViewProperties(view, obj, p);
                                return view;
                              });
}

}  // namespace board
