#pragma once
// The three full-screen layers of every scene: the dimming behind the current stack
// window (per-window opacity, faded before each switch), the same behind front
// windows, and an invisible button that swallows every touch while anyone holds it
// blocked and reports each tap.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_open_settings.h"

namespace engine {
class SpriteRenderer;
class Graphic;
}  // namespace engine

namespace ui {

struct ScreenBlockerSettingsData {
  EWindowType WindowType = EWindowType::None;
  // The blocker's alpha behind that window.
  float Transparent = 0.6f;
};

// Designer data shared by both dimming blockers (content/ui/screen_blocker_settings.json).
class ScreenBlockerSettingsDatabase {
 public:
  ScreenBlockerSettingsDatabase() = default;
  ScreenBlockerSettingsDatabase(float defaultTransparent, std::vector<ScreenBlockerSettingsData> settingsDatas)
      : _defaultTransparent(defaultTransparent), _settingsDatas(std::move(settingsDatas)) {}
  // The first entry of the window, else the default.
  float GetTransparentWindow(EWindowType windowType) const;
  float DefaultTransparent() const { return _defaultTransparent; }

 private:
  float _defaultTransparent = 0.6f;
  std::vector<ScreenBlockerSettingsData> _settingsDatas;
};

// {"_defaultTransparent": 0.6, "_settingsDatas": [{"WindowType": 111, "Transparent": 0.8}]}
engine::Result<ScreenBlockerSettingsDatabase> ReadScreenBlockerSettingsDatabase(const std::string& text);

struct BlockerColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
  BlockerColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend bool operator==(const BlockerColor&, const BlockerColor&) = default;
};

// The fade of a full-screen image between an invisible and a visible colour. The image
// is the interface image or the sprite on the view's object or below it (drawn as a
// plain tinted rectangle); its enabled flag is the layer's on/off switch.
class BlockerFadeView : public engine::Behaviour {
 public:
  // Fades in to `transparent`; while already visible or fading in, retargets at once.
  void Show(float transparent);
  void Hide(bool skipAnimation);
  void Update(float deltaTime) override;

  virtual float AnimateTime() const = 0;
  bool IsImageEnabled() const { return _imageEnabled; }
  const BlockerColor& ImageColor() const { return _imageColor; }
  bool IsAnimating() const { return _animating; }

  BlockerColor InvisibleColor;
  BlockerColor AppearColor;

 protected:
  void OnEnable() override { Sync(); }

 private:
  void Animate(bool enable);
  void SetImage(bool enabled, const BlockerColor& color);
  void Sync();
  engine::SpriteRenderer* Image() const;
  engine::Graphic* InterfaceImage() const;

  bool _imageEnabled = false;
  BlockerColor _imageColor;
  BlockerColor _fromColor;
  BlockerColor _toColor;
  bool _animating = false;
  bool _enabling = false;
  float _currentAnimateTime = 0.0f;
  float _transparent = 0.0f;
};

class ScreenBlockerView : public BlockerFadeView {
 public:
  static constexpr float kAnimateTime = 0.4f;
  ScreenBlockerView();
  float AnimateTime() const override { return kAnimateTime; }
};

// Duration and colours come from the view's data.
class ScreenFrontBlockerView : public BlockerFadeView {
 public:
  float AnimateTime() const override { return _animateTime; }
  void SetAnimateTime(float seconds) { _animateTime = seconds; }

 private:
  float _animateTime = 0.4f;
};

class IScreenBlocker {
 public:
  virtual ~IScreenBlocker() = default;
  virtual void SetState(bool state, bool skipAnimation, float transparent) = 0;
};

// The dimming behind the current stack window; it keeps its state under front windows.
class ScreenBlocker : public IScreenBlocker, public virtual IAttachableUiElement, public IBeforeWindowSwitchListener {
 public:
  ScreenBlocker(ScreenBlockerView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                ScreenBlockerSettingsDatabase& screenBlockerSettingsDatabase);
  void SetState(bool state, bool skipAnimation, float transparent) override;
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::ScreenBlocker; }
  void SetParent(engine::GameObject* parent) override;
  void Detach();
  // Throws std::runtime_error when the new stack window has no open setting in the
  // current scene (the window stack logs it).
  void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;

 private:
  engine::WeakRef<ScreenBlockerView> _view;
  IWindowsOpenSettingsDatabase& _windowsOpenSettingsDatabase;
  ScreenBlockerSettingsDatabase& _screenBlockerSettingsDatabase;
};

// The dimming behind front windows: shown exactly while the new window is one.
class ScreenFrontBlocker : public IScreenBlocker,
                           public virtual IAttachableUiElement,
                           public IBeforeWindowSwitchListener {
 public:
  ScreenFrontBlocker(ScreenFrontBlockerView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                     ScreenBlockerSettingsDatabase& screenBlockerSettingsDatabase);
  void SetState(bool state, bool skipAnimation, float transparent) override;
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::BlockerFront; }
  void SetParent(engine::GameObject* parent) override;
  void Detach();
  void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;

 private:
  engine::WeakRef<ScreenFrontBlockerView> _view;
  IWindowsOpenSettingsDatabase& _windowsOpenSettingsDatabase;
  ScreenBlockerSettingsDatabase& _screenBlockerSettingsDatabase;
};

// A full-screen button over everything: the toolkit button on its object (when the
// template gives one) takes the taps, and its image catches them only while blocking.
class ScreenTouchBlockerView : public engine::Behaviour {
 public:
  engine::Event<> OnTouch;

  void Awake() override;

  void ActivateScreenButton(bool activate);
  bool IsButtonInteractable() const { return _buttonInteractable; }
  bool IsRaycasterEnabled() const { return _raycasterEnabled; }
  // The template's starting state.
  void SetInitialState(bool interactable, bool raycasterEnabled);
  // A tap: reaches the button only while its raycaster takes taps and it is interactable.
  void OnScreenButtonClick();
  void Destroy() { Owner().Destroy(); }

 protected:
  void OnDestroy() override {
    OnTouch.Clear();
    _click.Reset();
  }

 private:
  void Apply();

  bool _buttonInteractable = false;
  bool _raycasterEnabled = false;
  engine::Subscription _click;
};

class IScreenTouchBlocker {
 public:
  virtual ~IScreenTouchBlocker() = default;
  engine::Event<> OnTouch;
  // Nested: the blocker takes taps while the blocks outnumber the releases.
  virtual void BlockInput(bool block) = 0;
};

// Hangs on the canvas's front-window point and comes to the front of it whenever it
// starts blocking, so it lies over every window, front windows included.
class ScreenTouchBlocker : public IScreenTouchBlocker, public virtual IAttachableUiElement, public engine::IDisposable {
 public:
  explicit ScreenTouchBlocker(ScreenTouchBlockerView& view);
  void BlockInput(bool block) override;
  void Dispose() override;
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::WindowFront; }
  void SetParent(engine::GameObject* parent) override;
  int LockCount() const { return _lockTouch; }

 private:
  engine::WeakRef<ScreenTouchBlockerView> _view;
  int _lockTouch = 0;
  engine::Subscription _viewTouch;
};

}  // namespace ui
