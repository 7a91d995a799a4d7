/*
 * Dims the scene behind windows and swallows touches on request. Before a window switch, each
 * dimming blocker works out whether to dim and how strongly, and passes that through SetState to
 * its view's Show or Hide. These set up a fade, Update moves the stored colour along it, and Sync
 * copies the colour to the image. The touch blocker instead counts nested requests and keeps a
 * button active while the count is above zero. Blockers hold their views weakly, so calls made
 * after a view is gone leave the screen alone.
 */
#include "ui/windows/screen_blockers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "ui/windows/settings_kinds.h"

namespace ui {

namespace {

BlockerColor Lerp(const BlockerColor& a, const BlockerColor& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// ---- settings ----

float ScreenBlockerSettingsDatabase::GetTransparentWindow(EWindowType windowType) const {
  // With a default of 0.6 and a single entry giving window 111 an opacity of 0.8, window 111 gets
  // 0.8 and another window gets 0.6.
  for (const auto& data : _settingsDatas)
    if (data.WindowType == windowType) return data.Transparent;
  return _defaultTransparent;
}

engine::Result<ScreenBlockerSettingsDatabase> ReadScreenBlockerSettingsDatabase(const std::string& text) {
  // The database keeps these two fields private, so the codec fills this local struct through
  // member pointers and the values then go to the constructor.
  struct Rows {
    float _defaultTransparent = 0.6f;
    std::vector<ScreenBlockerSettingsData> _settingsDatas;
  };
  // Built on the first call and reused afterwards. The object is allocated and not deleted, so no
  // destructor runs for it at program exit.
  static const auto& rows = *[] {
    constexpr auto required = codec::Presence::Required;
    // Both fields of an entry are required, so an entry without an opacity is an error and does
    // not quietly take the struct's 0.6.
    const auto window =
        codec::Record<ScreenBlockerSettingsData>(codec::Rules::Config)
            .Field("WindowType", &ScreenBlockerSettingsData::WindowType, KnownWindowType(), required)
            .Field("Transparent", &ScreenBlockerSettingsData::Transparent, codec::Real<float>{}, required);
    return new auto(
        codec::Record<Rows>(codec::Rules::Config)
            .Field("_defaultTransparent", &Rows::_defaultTransparent)
            .Field("_settingsDatas", &Rows::_settingsDatas, codec::ListOf<ScreenBlockerSettingsData>(window)));
  }();
  auto read = rows.ReadText(text);
  if (!read) return std::move(read.Error());
  return ScreenBlockerSettingsDatabase(read->_defaultTransparent, std::move(read->_settingsDatas));
}

// ---- fade views ----

engine::SpriteRenderer* BlockerFadeView::Image() const {
  return Owner().GetComponentInChildren<engine::SpriteRenderer>();
}

engine::Graphic* BlockerFadeView::InterfaceImage() const { return Owner().GetComponentInChildren<engine::Graphic>(); }

void BlockerFadeView::SetImage(bool enabled, const BlockerColor& color) {
  // These two fields are the layer's state and the image only mirrors them, which lets OnEnable
  // push them again through Sync.
  _imageEnabled = enabled;
  _imageColor = color;
  Sync();
}

void BlockerFadeView::Sync() {
  const engine::Color color{engine::ColorByte(_imageColor.r), engine::ColorByte(_imageColor.g),
                            engine::ColorByte(_imageColor.b), engine::ColorByte(_imageColor.a)};
  if (engine::SpriteRenderer* image = Image()) {
    image->SetEnabled(_imageEnabled);
    image->SetColor(color);
  }
  // On the interface canvas the dimming is an image, drawn between the panels and the
  // windows by its attach point.
  if (engine::Graphic* image = InterfaceImage()) {
    image->SetEnabled(_imageEnabled);
    image->SetColor(color);
  }
}

void BlockerFadeView::Show(float transparent) {
  _transparent = transparent;
  if (_imageEnabled && _enabling) {
    // Visible or fading in: the new opacity applies at once.
    _toColor = _imageColor.WithAlpha(transparent);
    SetImage(true, _toColor);
    return;
  }
  // Animate has to come first: it reads _imageEnabled to choose the starting alpha. With the flag
  // already set, it would start from the alpha left over in a switched-off image instead of from
  // 0.
  Animate(true);
  SetImage(true, _imageColor);
}

// A disabled image or a skipped animation ends any fade at once and keeps the last colour.
// Otherwise the image stays enabled while it fades, and Update switches it off at the end. Another
// call during a fade-out starts a new full-length fade from the current alpha.
void BlockerFadeView::Hide(bool skipAnimation) {
  if (!_imageEnabled || skipAnimation) {
    _animating = false;
    _enabling = false;
    SetImage(false, _imageColor);
    return;
  }
  Animate(false);
}

void BlockerFadeView::Animate(bool enable) {
  // Stays true after a fade-in has ended, which is how Show recognises a layer that is already
  // visible.
  _enabling = enable;
  // From wherever the previous fade left off; a disabled image shows nothing.
  _fromColor = (enable ? InvisibleColor : AppearColor).WithAlpha(_imageEnabled ? _imageColor.a : 0.0f);
  _toColor = enable ? AppearColor.WithAlpha(_transparent) : InvisibleColor;
  _currentAnimateTime = 0.0f;
  _animating = true;
}

// The colour is drawn before the time advances, so the first call draws the starting colour. For a
// fade from 0 to 0.6 over 0.4 s with steps of 0.2 s, three calls draw alpha 0, 0.3 and 0.6, and
// the fourth ends the fade.
void BlockerFadeView::Update(float deltaTime) {
  if (!_animating) return;
  const float duration = AnimateTime();
  if (_currentAnimateTime <= duration) {
    // A zero duration goes straight to the target colour and avoids a division by zero.
    const float t = duration > 0.0f ? std::min(_currentAnimateTime / duration, 1.0f) : 1.0f;
    SetImage(_imageEnabled, Lerp(_fromColor, _toColor, t));
    _currentAnimateTime += deltaTime;
    return;
  }
  _animating = false;
  // A finished fade-out disables the image here, while a finished fade-in leaves the flag as it
  // is.
  SetImage(_enabling ? _imageEnabled : false, _toColor);
}

ScreenBlockerView::ScreenBlockerView() {
  // Both colours share their red, green and blue, so this layer's fades change only the alpha.
  // Animate replaces AppearColor's alpha with the opacity given to Show.
  InvisibleColor = {23.0f / 255.0f, 28.0f / 255.0f, 41.0f / 255.0f, 0.0f};
  AppearColor = InvisibleColor.WithAlpha(0.6f);
}

// ---- blockers ----

ScreenBlocker::ScreenBlocker(ScreenBlockerView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                             ScreenBlockerSettingsDatabase& screenBlockerSettingsDatabase)
    : _view(view.Owner().Weak(&view)),
      _windowsOpenSettingsDatabase(windowsOpenSettingsDatabase),
      _screenBlockerSettingsDatabase(screenBlockerSettingsDatabase) {}

void ScreenBlocker::SetState(bool state, bool skipAnimation, float transparent) {
  ScreenBlockerView* view = _view.Get();
  if (!view) return;
  if (state)
    view->Show(transparent);
  else
    view->Hide(skipAnimation);
}

void ScreenBlocker::SetParent(engine::GameObject* parent) {
  if (auto* view = _view.Get()) view->Owner().SetParent(parent, false);
}

void ScreenBlocker::Detach() { SetParent(nullptr); }

void ScreenBlocker::OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  // Leaving before the lookup keeps the current dimming under a front window, and means a front
  // window needs no open setting here.
  if (_windowsOpenSettingsDatabase.IsFrontWindow(newWindow)) return;
  const WindowOpenSetting* setting = _windowsOpenSettingsDatabase.Get(newWindow);
  // Every window that opens needs a setting, with no fallback: the throw stops the other
  // before-switch listeners, and WindowsController logs it and goes on with the switch.
  if (!setting)
    throw std::runtime_error("ScreenBlocker: window " + std::to_string(static_cast<int>(newWindow)) +
                             " has no open setting in the current scene");
  // An old window of None makes a hide immediate. Show takes no such flag, so dimming for that
  // first window still fades in.
  SetState(setting->IsShowBlocker(), oldWindow == EWindowType::None,
           _screenBlockerSettingsDatabase.GetTransparentWindow(newWindow));
}

ScreenFrontBlocker::ScreenFrontBlocker(ScreenFrontBlockerView& view,
                                       IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                                       ScreenBlockerSettingsDatabase& screenBlockerSettingsDatabase)
    : _view(view.Owner().Weak(&view)),
      _windowsOpenSettingsDatabase(windowsOpenSettingsDatabase),
      _screenBlockerSettingsDatabase(screenBlockerSettingsDatabase) {}

void ScreenFrontBlocker::SetState(bool state, bool skipAnimation, float transparent) {
  ScreenFrontBlockerView* view = _view.Get();
  if (!view) return;
  if (state)
    view->Show(transparent);
  else
    view->Hide(skipAnimation);
}

void ScreenFrontBlocker::SetParent(engine::GameObject* parent) {
  if (auto* view = _view.Get()) view->Owner().SetParent(parent, false);
}

void ScreenFrontBlocker::Detach() { SetParent(nullptr); }

void ScreenFrontBlocker::OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  // A switch to any other window hides this layer, and the opacity passed along is then ignored.
  SetState(_windowsOpenSettingsDatabase.IsFrontWindow(newWindow), oldWindow == EWindowType::None,
           _screenBlockerSettingsDatabase.GetTransparentWindow(newWindow));
}

// ---- touch blocker ----

void ScreenTouchBlockerView::Awake() {
  if (auto* button = Owner().GetComponent<engine::Button>())
    _click = button->OnClick.Subscribe([this] { OnScreenButtonClick(); });
  Apply();
}

void ScreenTouchBlockerView::ActivateScreenButton(bool activate) {
  _buttonInteractable = activate;
  _raycasterEnabled = activate;
  Apply();
}

void ScreenTouchBlockerView::SetInitialState(bool interactable, bool raycasterEnabled) {
  _buttonInteractable = interactable;
  _raycasterEnabled = raycasterEnabled;
  Apply();
}

void ScreenTouchBlockerView::Apply() {
  // The button and the image are each optional, and the two flags hold the state without them.
  if (auto* button = Owner().GetComponent<engine::Button>()) button->SetInteractable(_buttonInteractable);
  if (auto* image = Owner().GetComponent<engine::Graphic>()) image->SetRaycastTarget(_raycasterEnabled);
}

void ScreenTouchBlockerView::OnScreenButtonClick() {
  // The method is public and can be called without the button, so it checks the flags itself.
  if (_raycasterEnabled && _buttonInteractable && IsActiveAndEnabled()) OnTouch.Raise();
}

ScreenTouchBlocker::ScreenTouchBlocker(ScreenTouchBlockerView& view) : _view(view.Owner().Weak(&view)) {
  _viewTouch = view.OnTouch.Subscribe([this] { OnTouch.Raise(); });
}

void ScreenTouchBlocker::BlockInput(bool block) {
  // Counted even when the view is gone. Two blocks and one release leave 1, so touches stay
  // blocked until the second release. A release without a block leaves -1, and the next block only
  // brings it to 0, so calls must be paired.
  _lockTouch += block ? 1 : -1;
  auto* view = _view.Get();
  if (!view) return;
  // Only the step from 0 to 1 moves the view to the last place among its siblings, index 3 of 4
  // children. Nested blocks leave the order alone.
  if (block && _lockTouch == 1 && view->Owner().Parent())
    view->Owner().SetSiblingIndex(view->Owner().Parent()->ChildCount() - 1);
  view->ActivateScreenButton(_lockTouch > 0);
}

void ScreenTouchBlocker::SetParent(engine::GameObject* parent) {
  // Unlike the dimming blockers, a null parent is ignored and the view stays where it hangs.
  if (auto* view = _view.Get(); view && parent) view->Owner().SetParent(parent, false);
}

void ScreenTouchBlocker::Dispose() {
  // The subscription's callback captures this object, so it is dropped before the view is
  // destroyed.
  _viewTouch.Reset();
  OnTouch.Clear();
  if (auto* view = _view.Get()) view->Destroy();
}

}  // namespace ui
