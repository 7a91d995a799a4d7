#pragma once
// Controls that react to the pointer. A selectable shows its state on a target
// graphic (by default the graphic on its own object): tinted with the normal, pressed
// or disabled colour, or with the pressed or disabled sprite; while pressed its object
// shrinks a little (press feedback) and springs back when released. A selectable that
// is not interactable (or sits under a canvas group that is not) ignores the pointer
// but still catches taps with its graphic.

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/render/texture_holder.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiImage;

enum class SelectableTransition : int { None = 0, ColorTint = 1, SpriteSwap = 2 };

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public ITextureHolder {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable and not locked by a canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  SelectableTransition Transition() const { return transition_; }
  void SetTransition(SelectableTransition t) { transition_ = t; }
  // The graphic that shows the state; nullptr: the one on this object.
  void SetTargetGraphic(Graphic* graphic);
  Graphic* TargetGraphic() const;
  Color NormalColor() const { return normalColor_; }
  Color PressedColor() const { return pressedColor_; }
  Color DisabledColor() const { return disabledColor_; }
  void SetColors(Color normal, Color pressed, Color disabled);
  // Sprite swap: the normal sprite is the image's own.
  void SetPressedSprite(std::string sprite) { pressedSprite_ = std::move(sprite); }
  void SetDisabledSprite(std::string sprite) { disabledSprite_ = std::move(sprite); }
  // Scale of the object while pressed; 1 turns the feedback off.
  float PressScale() const { return pressScale_; }
  void SetPressScale(float s) { pressScale_ = s > 0.0f ? s : 1.0f; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void Update(float deltaTime) override;
  // The swap sprites, and the image's own while a swap shows.
  void CollectTextures(std::vector<std::string>& spriteNames) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateVisual();

 private:
  void SetFeedback(float value);
  bool interactable_ = true;
  bool pressed_ = false;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  WeakRef<Graphic> target_;
  bool hasTarget_ = false;
  Color normalColor_{255, 255, 255, 255};
  Color pressedColor_{200, 200, 200, 255};
  Color disabledColor_{200, 200, 200, 128};
  std::optional<std::string> normalSprite_;
  std::string pressedSprite_;
  std::string disabledSprite_;
  float pressScale_ = 0.94f;
  float feedback_ = 1.0f;  // current scale factor of the press feedback
  Vec3 restScale_{1.0f, 1.0f, 1.0f};
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> OnClick;
  void OnPointerClick(PointerEventData& event) override;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Shown while on (a check mark); the toggle hides it while off.
  void SetGraphic(GameObject* graphic);
  Event<bool> OnValueChanged;
  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  void Show();
  bool isOn_ = false;
  WeakRef<GameObject> graphic_;
};

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool w);
  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d) { direction_ = d; }
  // The fill's anchors and the handle's anchors follow the value along the direction.
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);
  Event<float> OnValueChanged;

  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateRects();
  void FromPointer(const PointerEventData& event);
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  WeakRef<RectTransform> fill_;
  WeakRef<RectTransform> handle_;
};

}  // namespace engine
