/*
 * Runs the flight of a reward icon from request to credit. Animate asks for a tail, whose callback
 * asks for the currency's sprite, whose callback builds the icon and hands it to a movement
 * effect; when that effect finishes, the amount is raised as an event and RewardsBuilder passes it
 * to the pending reward handler. A shared Request travels through the callbacks and holds the flag
 * that limits reporting to once. A lifetime token guards the asynchronous steps, so a callback
 * that arrives after Dispose does not touch the animator. RewardsBuilder has to be initialized
 * before a flight ends, or nobody hears its amount.
 */
#include "economy/reward_ui/reward_item_animation.h"

#include <algorithm>
#include <utility>

#include "economy/flying/movement_effects.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/windows/canvas_ui_provider.h"

namespace economy {

// ---- configuration ----

RewardWindowConfigProvider::RewardWindowConfigProvider(const RewardWindowConfigAsset& asset)
    : _tipDisplayDelay(asset.TipDisplayDelay),
      _itemAnimationDuration(asset.ItemAnimationDuration),
      _defaultSpeed(asset.DefaultSpeed) {
  for (const auto& row : asset._itemTargets) _currencyToPanel.insert_or_assign(row.Currency, row.Panel);
}

ui::EPanelType RewardWindowConfigProvider::GetTargetForItem(ECurrencyType currency) const {
  const auto it = _currencyToPanel.find(currency);
  return it == _currencyToPanel.end() ? ui::EPanelType::Stars : it->second;
}

// ---- targets ----

RewardItemTargetController::RewardItemTargetController(std::vector<IRewardItemTargetPanel*> panels,
                                                       IRewardWindowConfigProvider& config)
    : _config(config) {
  // Null entries are dropped here, so a stored panel can be used without another check. The
  // pointers are not owned, and the panels must outlive this controller.
  for (auto* panel : panels)
    if (panel) _panels.insert_or_assign(panel->Type(), panel);
}

// Looks up in two steps: currency to panel type through the config, then type to panel. A currency
// the config does not list therefore resolves to the Stars panel, and the result is null only when
// no panel of the resolved type was passed in.
IRewardItemTargetPanel* RewardItemTargetController::PanelOf(ECurrencyType currency) const {
  return GetPanelFromType(_config.GetTargetForItem(currency));
}

IRewardItemTargetPanel* RewardItemTargetController::GetPanelFromType(ui::EPanelType panelType) const {
  const auto it = _panels.find(panelType);
  return it == _panels.end() ? nullptr : it->second;
}

void RewardItemTargetController::MakeTargetVisible(ECurrencyType currency) {
  if (auto* panel = PanelOf(currency)) panel->Show();
}

engine::Vec2 RewardItemTargetController::GetTargetSize(ECurrencyType currency) const {
  auto* panel = PanelOf(currency);
  return panel ? panel->RewardTargetSize() : engine::Vec2{1.0f, 1.0f};
}

engine::Vec3 RewardItemTargetController::GetTargetPosition(ECurrencyType currency) const {
  auto* panel = PanelOf(currency);
  return panel ? panel->RewardTargetPosition() : engine::Vec3{};
}

engine::GameObject* RewardItemTargetController::GetTargetTransform(ECurrencyType currency) const {
  auto* panel = PanelOf(currency);
  return panel ? panel->RewardTargetTransform() : nullptr;
}

// ---- flying icon ----

engine::RectTransform& AnimatableRewardItemView::ItemTransform() {
  // Adds the rectangle on demand, so callers get a valid reference even from a template root
  // without one.
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) return *rect;
  return Owner().AddComponent<engine::RectTransform>();
}

// Prefers the image on the "Icon" child and falls back to one on the root itself. The result can
// be null, which callers have to check.
engine::UiImage* AnimatableRewardItemView::Icon() {
  if (auto* icon = Owner().Find("Icon"))
    if (auto* image = icon->GetComponent<engine::UiImage>()) return image;
  return Owner().GetComponent<engine::UiImage>();
}

void AnimatableRewardItemView::SetPosition(engine::Vec3 position) { PlaceIcon(ItemTransform(), position); }

void AnimatableRewardItemView::SetIcon(const std::string& icon) {
  if (auto* image = Icon()) {
    // Stays disabled until SetTail enables it, so SetTail must follow SetIcon even when there is
    // no tail to attach.
    image->SetEnabled(false);
    image->SetSprite(icon);
  }
}

void AnimatableRewardItemView::SetTail(engine::GameObject* tail) {
  if (tail) {
    // First child: drawn before, so behind, the icon.
    tail->SetParent(&Owner(), false);
    // Both positions are cleared so the tail sits at the icon's own origin and moves with it,
    // wherever it was created.
    tail->GetTransform().localPosition = {};
    if (auto* rect = tail->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({});
    tail->SetSiblingIndex(0);
  }
  // An icon without a tail still flies: its amount is credited when it lands.
  if (auto* image = Icon()) image->SetEnabled(true);
}

void AnimatableRewardItemView::SetSize(engine::Vec2 size) { SetIconSize(ItemTransform(), size); }

void AnimatableRewardItemView::SetParent(engine::GameObject* parent) {
  // Parenting also resets rotation, scale and position, so a position set before this call is
  // lost. SetPosition has to come afterwards.
  Owner().SetParent(parent, false);
  auto& transform = Owner().GetTransform();
  transform.localEulerAngles = {};
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localPosition = {};
  ItemTransform().SetAnchoredPosition({});
}

void AnimatableRewardItemView::Dispose() {
  // The weak reference makes a repeated call, or one after the scene has removed the object, do
  // nothing.
  if (engine::GameObject* self = _self.Get(); self && !self->IsDestroying()) self->Destroy();
}

IAnimatableRewardItemView* RewardUIFactory::CreateAnimatableItem() {
  try {
    engine::GameObject& object = _templates.Instantiate(_itemTemplate, _scene, nullptr);
    if (auto* view = object.GetComponent<AnimatableRewardItemView>()) return view;
    // Without the view component nobody could steer or dispose the object, so it is removed here
    // rather than left in the scene.
    object.Destroy();
    engine::Log::Error("RewardUIFactory: template '" + _itemTemplate + "' has no AnimatableRewardItemView");
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("RewardUIFactory: ") + e.what());
  }
  return nullptr;
}

// ---- animator ----

RewardItemAnimator::RewardItemAnimator(IRewardUIFactory& uiFactory, ui::ICanvasUIProvider& canvasProvider,
                                       IMovementEffectFactory& rewardMovementEffectFactory,
                                       ICurrencyIconProvider& currencyIconProvider,
                                       IRewardItemTargetController& rewardTargets, IRewardWindowConfigProvider& config,
                                       IRewardParticleFactory& rewardParticleFactory)
    : _uiFactory(uiFactory),
      _canvasProvider(canvasProvider),
      _rewardMovementEffectFactory(rewardMovementEffectFactory),
      _currencyIconProvider(currencyIconProvider),
      _rewardTargets(rewardTargets),
      _config(config),
      _rewardParticleFactory(rewardParticleFactory) {}

void RewardItemAnimator::Animate(const RewardItemAnimationData& data) {
  // A refused item ends here without a report, so a caller must not wait for the finish event in
  // that case.
  if (!IsGrantableItem(CurrencyItemData(data.Type, data.Quantity), "RewardItemAnimator")) return;
  auto request = std::make_shared<Request>();
  request->Data = data;
  // The callback may run after this animator is disposed, so it checks the token before using the
  // captured this. A tail arriving that late has no other taker and is destroyed on the spot.
  auto alive = _alive.Watch();
  _rewardParticleFactory.CreateTail(data.Type, data.StartPosition, [this, alive, request](engine::GameObject* tail) {
    if (!alive.Alive()) {
      if (tail) tail->Destroy();
      return;
    }
    OnTail(request, tail);
  });
}

void RewardItemAnimator::OnTail(const std::shared_ptr<Request>& request, engine::GameObject* tail) {
  if (tail) request->Tail = tail->Weak();
  request->UiPlace = _canvasProvider.FindAttachPoint(ui::EAttachableUiElementType::UIPool);
  request->WindowPlace = _canvasProvider.FindAttachPoint(ui::EAttachableUiElementType::Window);
  // A reverse flight bursts where it starts, at the panel; a normal one bursts at its end, in
  // OnFinish.
  if (request->Data.ReverseFly)
    _rewardParticleFactory.CreateDisappear(request->Data.Type, request->Data.StartPosition, request->UiPlace);
  auto alive = _alive.Watch();
  _currencyIconProvider.GetIcon(request->Data.Type, [this, alive, request](const std::string& icon) {
    if (alive.Alive()) OnIcon(request, icon);
  });
}

// May run more than once for one request if the provider delivers several icons. Each delivery
// makes its own view and flight, while Report lets only the first to finish count.
void RewardItemAnimator::OnIcon(const std::shared_ptr<Request>& request, const std::string& icon) {
  const RewardItemAnimationData& data = request->Data;
  if (icon.empty()) {
    // Nothing to show: the amount is not lost for it.
    engine::Log::Warning("RewardItemAnimator: no icon for " + std::string(CurrencyName(data.Type)) +
                         ", its amount is reported without a flight");
    // A tail that already has a parent is left alone, since it may hang on an icon from an earlier
    // delivery.
    if (engine::GameObject* tail = request->Tail.Get(); tail && !tail->Parent()) tail->Destroy();
    Report(*request, data.Type, data.Quantity);
    return;
  }
  IAnimatableRewardItemView* view = _uiFactory.CreateAnimatableItem();
  if (!view) {
    Report(*request, data.Type, data.Quantity);
    return;
  }
  // The order matters: SetParent clears the position, SetIcon hides the image, SetTail shows it
  // again, and SetPosition then sets the final start point.
  view->SetParent(request->WindowPlace ? request->WindowPlace : request->UiPlace);
  view->SetIcon(icon);
  engine::GameObject* tail = request->Tail.Get();
  view->SetTail(tail);
  view->SetPosition(data.StartPosition);
  // Activated last, once the tail is attached and the icon stands at its start.
  if (tail) tail->SetActive(true);

  auto flight = std::make_unique<Flight>();
  flight->Owner = request;
  AnimationData& animation = flight->Animation;
  MovementEffectData& record = animation.MovementEffectData;
  record.StartPosition = data.StartPosition;
  record.EndPosition = data.EndPosition;
  record.StartSize = {data.StartSize.x, data.StartSize.y, 0.0f};
  record.Rotation = {};
  if (engine::GameObject* target = _rewardTargets.GetTargetTransform(data.Type))
    record.TargetTransform = target->Weak();
  record.Delay = 0.0f;
  record.InitialSpeed = _config.DefaultSpeed();
  record.BezierPoints = data.BezierPoints;
  record.CurrencyType = data.Type;
  const engine::Vec2 endSize = _rewardTargets.GetTargetSize(data.Type);
  record.EndSize = {endSize.x, endSize.y, 0.0f};
  record.Timer = 0.0f;
  record.ReverseFly = data.ReverseFly;
  record.AnimationDuration = _config.ItemAnimationDuration();
  animation.MovementEffect = &_rewardMovementEffectFactory.CreateMovement(data.Type);
  animation.Amount = data.Quantity;
  animation.Currency = data.Type;
  animation.View = view;

  // The flight lives on the heap, so this pointer and the references into its animation stay valid
  // when the owning pointer moves into the vector or the vector grows.
  Flight* raw = flight.get();
  // Listed before the effect can report, because OnFinish ignores a flight it does not find here.
  _animations.push_back(std::move(flight));
  animation.MovementEffect->Initialize(record, view->ItemTransform());
  auto alive = _alive.Watch();
  raw->Finish = animation.MovementEffect->onFinish.Subscribe([this, alive, raw](IMovementEffect&) {
    if (alive.Alive()) OnFinish(raw);
  });
}

void RewardItemAnimator::OnFinish(Flight* flight) {
  // The pointer is only compared, not followed, until it is found in the list, so a second finish
  // of the same flight is harmless.
  const auto it = std::find_if(_animations.begin(), _animations.end(),
                               [flight](const std::unique_ptr<Flight>& f) { return f.get() == flight; });
  if (it == _animations.end()) return;
  // Taken out of the list before the event is raised: a subscriber may start a new flight and
  // change the vector. The local owner keeps the data alive until the end of this method.
  std::unique_ptr<Flight> done = std::move(*it);
  _animations.erase(it);
  done->Finish.Reset();
  const AnimationData& animation = done->Animation;
  if (!animation.MovementEffectData.ReverseFly)
    _rewardParticleFactory.CreateDisappear(animation.Currency, animation.MovementEffectData.EndPosition,
                                           done->Owner->UiPlace);
  if (animation.View && animation.View->IsAlive()) animation.View->Dispose();
  Report(*done->Owner, animation.Currency, animation.Amount);
}

void RewardItemAnimator::Report(Request& request, ECurrencyType currency, std::int32_t amount) {
  // One Animate reports once, however many icons its loader delivered.
  if (request.Reported) return;
  // Set before raising, so a nested call finds it already set. With a quantity of 50 and two
  // delivered icons, the first landing raises 50 and the second returns above, giving 50 in total
  // and not 100.
  request.Reported = true;
  OnItemAnimationFinish.Raise(currency, amount);
}

// Subscribers go first, so flights cut short here are not reported. Ending the token then turns
// tail and icon callbacks still on their way into no-ops for this animator.
void RewardItemAnimator::Dispose() {
  OnItemAnimationFinish.Clear();
  for (auto& flight : _animations) flight->Finish.Reset();
  _animations.clear();
  _alive.End();
}

// ---- crediting ----

void RewardsBuilder::Initialize() {
  // The handler captures this, so the subscription must be reset through Dispose before the
  // builder goes away.
  _finish = _rewardItemAnimator.OnItemAnimationFinish.Subscribe(
      [this](ECurrencyType currency, std::int32_t value) { OnItemAnimationFinished(currency, value); });
}

void RewardsBuilder::OnItemAnimationFinished(ECurrencyType currencyType, std::int32_t value) {
  _pendingRewardObtainHandler.OnPendingRewardObtained(CurrencyItemData(currencyType, value));
}

}  // namespace economy
