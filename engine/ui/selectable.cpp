/*
 * Every control here funnels its state through Selectable: pointer handlers and setters change
 * flags, UpdateVisual turns those flags into a tint or a sprite, and Update eases the object's
 * scale. Button and Toggle act on a click, and Slider turns a pointer position into a value. Both
 * value controls store the new value and refresh their visuals before raising the event, so a
 * listener sees a finished state. Overrides of OnEnable and OnPointerDown call the Selectable
 * version first, since it does the shared work.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace engine {

// ---- Selectable ----

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // A press does not survive locking; otherwise Update would keep the object shrunk and the
  // pressed look would return on unlocking.
  if (!interactable_) pressed_ = false;
  UpdateVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(Owner()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Remembers that a target was chosen, so TargetGraphic does not fall back to this object's own
  // graphic when the weak reference no longer resolves.
  hasTarget_ = graphic != nullptr;
  target_ = graphic ? graphic->Owner().Weak(graphic) : WeakRef<Graphic>{};
  // The remembered sprite came from the previous graphic and must not be written into the new one.
  normalSprite_.reset();
  UpdateVisual();
}

Graphic* Selectable::TargetGraphic() const { return hasTarget_ ? target_.Get() : Owner().GetComponent<Graphic>(); }

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
  normalColor_ = normal;
  pressedColor_ = pressed;
  disabledColor_ = disabled;
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  const bool disabled = !IsInteractable();
  switch (transition_) {
    case SelectableTransition::None: break;
    case SelectableTransition::ColorTint:
      g->SetTint(disabled ? disabledColor_ : pressed_ ? pressedColor_ : normalColor_);
      break;
    case SelectableTransition::SpriteSwap:
      if (auto* image = dynamic_cast<UiImage*>(g)) {
        // Taken before the first swap, because afterwards the image itself may hold the pressed or
        // disabled sprite.
        if (!normalSprite_) normalSprite_ = image->Sprite();
        // Disabled wins over pressed, and a state without a sprite of its own falls through to the
        // next choice.
        const std::string& s = disabled && !disabledSprite_.empty()  ? disabledSprite_
                               : pressed_ && !pressedSprite_.empty() ? pressedSprite_
                                                                     : *normalSprite_;
        if (image->Sprite() != s) image->SetSprite(s);
      }
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // The rest scale is read only when the spring is fully at rest. A second tap during the spring
  // back would otherwise take a shrunken scale as the new rest, and the object would get smaller
  // with every quick tap.
  if (!pressed_ && feedback_ == 1.0f) restScale_ = Owner().GetTransform().localScale;
  pressed_ = true;
  UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Interactability is not asked here, so a press still ends if a canvas group locked the control
  // in the meantime.
  if (!pressed_) return;
  pressed_ = false;
  UpdateVisual();
}

void Selectable::SetFeedback(float value) {
  feedback_ = value;
  Owner().GetTransform().localScale = restScale_ * feedback_;
}

void Selectable::CollectTextures(std::vector<std::string>& spriteNames) const {
  spriteNames.push_back(pressedSprite_);
  spriteNames.push_back(disabledSprite_);
  if (normalSprite_) spriteNames.push_back(*normalSprite_);
}

void Selectable::Update(float) {
  // Repeated each frame because a canvas group above can change without calling this object.
  UpdateVisual();
  const float target = pressed_ ? pressScale_ : 1.0f;
  if (feedback_ == target) return;
  // A quick spring towards the target; unscaled, so a paused game still answers.
  const float dt = Owner().GetScene().Clock().unscaledDeltaTime;
  // At dt 0.016 the step covers 0.4 of the gap: from 1 towards 0.94 gives 0.976. The cap at 1
  // stops frames longer than 0.04 s from overshooting.
  float next = feedback_ + (target - feedback_) * std::min(1.0f, dt * 25.0f);
  // Easing alone only creeps closer; landing exactly on the target lets the equality tests here
  // and in OnPointerDown succeed.
  if (std::fabs(next - target) < 0.002f) next = target;
  SetFeedback(next);
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
  pressed_ = false;
  // Scale is restored at once instead of through the spring. The guard keeps restScale_ from
  // overwriting the scale of an object that was never pressed.
  if (feedback_ != 1.0f) SetFeedback(1.0f);
  UpdateVisual();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) OnClick.Raise();
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
  // Setting the current state again raises no event.
  if (isOn_ == on) return;
  isOn_ = on;
  Show();
  OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetGraphic(GameObject* graphic) {
  graphic_ = graphic ? graphic->Weak() : WeakRef<GameObject>{};
  Show();
}

void Toggle::Show() {
  if (GameObject* g = graphic_.Get()) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

// ---- Slider ----

void Slider::SetRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  // The old value is fitted into the new range silently: 8 becomes 5 for a range of 0 to 5,
  // without OnValueChanged.
  Set(value_, false);
}

void Slider::SetWholeNumbers(bool w) {
  wholeNumbers_ = w;
  Set(value_, false);
}

float Slider::Clamp(float v) const {
  v = std::clamp(v, min_, max_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even for an unchanged value, because a new range moves the same value to another
  // fraction.
  UpdateRects();
  if (changed && notify) OnValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// An empty range reads as 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float n) { Set(min_ + std::clamp(n, 0.0f, 1.0f) * (max_ - min_), true); }

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill ? fill->Owner().Weak(fill) : WeakRef<RectTransform>{};
  UpdateRects();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle ? handle->Owner().Weak(handle) : WeakRef<RectTransform>{};
  UpdateRects();
}

// Only the anchors along the sliding axis change. For a fraction of 0.3 running right to left, the
// fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::UpdateRects() {
  const float n = NormalizedValue();
  const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  auto axis = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* fill = fill_.Get()) {
    Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
    axis(min) = reversed ? 1.0f - n : 0.0f;
    axis(max) = reversed ? 1.0f : n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
    axis(min) = axis(max) = reversed ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::FromPointer(const PointerEventData& event) {
  // The area the handle (or fill) slides in; the slider's own rectangle otherwise.
  GameObject* area = &Owner();
  // The handle and fill move with the value, so the pointer is measured in their parent, which
  // stays put.
  if (RectTransform* h = handle_.Get(); h && h->Owner().Parent())
    area = h->Owner().Parent();
  else if (RectTransform* f = fill_.Get(); f && f->Owner().Parent())
    area = f->Owner().Parent();
  const RectTransform* rt = area->GetComponent<RectTransform>();
  const auto local = WindowToLocal(*area, event.position);
  if (!rt || !local) return;
  const Rect r = rt->GetRect();
  const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
  const float span = vertical ? r.height : r.width;
  if (span <= 0.0f) return;
  // With r.x at -50 and a width of 200, a local x of 0 gives 0.25, or 0.75 when reversed.
  // Positions outside the area are clamped by SetNormalizedValue.
  float n = vertical ? (local->y - r.y) / span : (local->x - r.x) / span;
  if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FromPointer(event);
}

// Nothing to prepare: OnDrag works from the absolute pointer position, not from a start point.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) FromPointer(event);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateRects();
}

}  // namespace engine
