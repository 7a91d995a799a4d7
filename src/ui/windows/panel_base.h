#pragma once
// The base of every HUD panel: a logic object shown and hidden by the panels
// controller, with a scene component as its view that may fade, and that reports what
// it really is (visible or not) through its events.

#include <memory>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace ui {

// The attach point at which a panel of a type hangs in the scene being entered.
class IPanelAttachSettingsProvider {
 public:
  virtual ~IPanelAttachSettingsProvider() = default;
  virtual EAttachableUiElementType GetAttachElement(EPanelType panelType) = 0;
};

// The fade component a panel view may carry.
class IFadingStateAnimation {
 public:
  virtual ~IFadingStateAnimation() = default;
  virtual engine::Event<>& OnFadeStart() = 0;
  virtual engine::Event<>& OnFadeFinish() = 0;
  // Fades in (activating the object) or out, at `speed` times the designed pace.
  virtual void SetState(bool appear, float speed) = 0;
  // Replays the appear animation of the current state.
  virtual void TryForceState() = 0;
  virtual void ResetState() = 0;
};

class IPanel {
 public:
  virtual ~IPanel() = default;
  // (panel, visible): the view really became visible or hidden.
  virtual engine::Event<IPanel&, bool>& OnPanelStateChanged() = 0;
  // (panel, fading in): raised before the view starts a fade.
  virtual engine::Event<IPanel&, bool>& OnPanelBeforeFading() = 0;
  // The view's fade has begun, and has ended; input is locked in between.
  virtual engine::Event<IPanel&>& OnPanelStartFading() = 0;
  virtual engine::Event<IPanel&>& OnPanelFinishFading() = 0;
  virtual EAttachableUiElementType AttachOptions() const = 0;
  virtual EPanelType Type() const = 0;
  // What the panel was last asked to be.
  virtual bool State() const = 0;
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void LookInput(bool lockInput) = 0;
  virtual void OnBeforeDisposable() = 0;
};

class IAppearablePanel {
 public:
  virtual ~IAppearablePanel() = default;
  virtual void TryAppear() = 0;
};

class IClickablePanel : public virtual IPanel {
 public:
  virtual engine::Event<IClickablePanel&>& OnClick() = 0;
};

class IPanelView {
 public:
  virtual ~IPanelView() = default;
  virtual engine::Event<bool>& OnStateChanged() = 0;
  virtual engine::Event<bool>& OnFadeAnimation() = 0;
  virtual engine::Event<>& OnFadeStart() = 0;
  virtual engine::Event<>& OnFadeFinish() = 0;
  virtual void TryForceShow() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  virtual void Detach() = 0;
  virtual void LockInput(bool lockInput) = 0;
};

class AbstractPanel : public virtual IAttachableUiElement, public virtual IPanel, public IAppearablePanel {
 public:
  engine::Event<IPanel&, bool>& OnPanelStateChanged() override { return _onPanelStateChanged; }
  engine::Event<IPanel&, bool>& OnPanelBeforeFading() override { return _onPanelBeforeFading; }
  engine::Event<IPanel&>& OnPanelStartFading() override { return _onPanelStartFading; }
  engine::Event<IPanel&>& OnPanelFinishFading() override { return _onPanelFinishFading; }
  bool State() const override { return _state; }
  bool CanShow() const override { return true; }
  // Where the attach settings hang a panel of this type.
  EAttachableUiElementType AttachOptions() const override;
  void SetParent(engine::GameObject* parent) override;
  // Subscribes to the view once however often it is called, then shows the view.
  // Throws std::logic_error without a view.
  void Show() override;
  // Only with a view; the view subscriptions stay until the next Show.
  void Hide() override;
  void TryAppear() override;
  void LookInput(bool lockInput) override;
  void OnBeforeDisposable() override {}

 protected:
  AbstractPanel(IPanelView* panelView, IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  virtual void OnBeforeShow() {}
  virtual void OnBeforeHide() {}

  void SetView(IPanelView& view);
  IPanelView* PanelView() const { return _panelView; }
  void Unsubscribe();
  void Detach();

 private:
  void StateChanged(bool state);
  void PanelFade(bool fadeIn);
  void PanelFadeStart();
  void PanelFadeFinish();
  // The view; without one, `operation` is logged as refused and nullptr answered.
  IPanelView* RequireView(const char* operation) const;

  engine::Event<IPanel&, bool> _onPanelStateChanged;
  engine::Event<IPanel&, bool> _onPanelBeforeFading;
  engine::Event<IPanel&> _onPanelStartFading;
  engine::Event<IPanel&> _onPanelFinishFading;
  bool _state = false;
  IPanelView* _panelView;
  IPanelAttachSettingsProvider& _panelAttachSettingsProvider;
  engine::WeakRef<engine::GameObject> _parent;
  bool _hasParent = false;
  engine::Subscription _stateSub;
  engine::Subscription _fadeSub;
  engine::Subscription _fadeStartSub;
  engine::Subscription _fadeFinishSub;
};

// The base of panel views: a scene component over the view's object. Without a fade
// component a show or hide (de)activates the object at once.
class AbstractPanelView : public engine::Behaviour, public IPanelView {
 public:
  engine::Event<bool>& OnStateChanged() override { return _onStateChanged; }
  engine::Event<bool>& OnFadeAnimation() override { return _onFadeAnimation; }
  engine::Event<>& OnFadeStart() override { return _onFadeStart; }
  engine::Event<>& OnFadeFinish() override { return _onFadeFinish; }
  engine::Event<bool>& OnEnabled() { return _onEnabled; }

  void TryForceShow() override;
  void Show() override { SetState(true); }
  void Hide() override { SetState(false); }
  void SetParent(engine::GameObject* parent) override;
  void Detach() override;
  void LockInput(bool /*lockInput*/) override {}

  void SetFadingStateAnimation(IFadingStateAnimation* fade) { _fadingStateAnimation = fade; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void SetState(bool isVisible);
  IFadingStateAnimation* Fade() const;

 private:
  engine::Event<bool> _onFadeAnimation;
  engine::Event<bool> _onStateChanged;
  engine::Event<bool> _onEnabled;
  engine::Event<> _onFadeStart;
  engine::Event<> _onFadeFinish;
  bool _initialized = false;
  IFadingStateAnimation* _fadingStateAnimation = nullptr;
  engine::SubscriptionBag _fadeForwarding;
};

// A panel view that is also a button. Until the interface toolkit's button raises it,
// OnButtonClick stands for a tap on the button.
class AbstractClickablePanelView : public AbstractPanelView, public engine::IDisposable {
 public:
  engine::Event<> OnClick;

  // A tap on the view's button: raises OnClick unless input is locked.
  void OnButtonClick();
  // As if the button had been tapped, locked or not, with a button or without.
  void ForceOnClick() { OnClick.Raise(); }
  // The view's button stops taking taps, and shows it, while locked.
  void LockInput(bool lockInput) override;
  bool IsInteractable() const { return _interactable; }
  void Dispose() override { OnClick.Clear(); }

 protected:
  void Awake() override { OnAfterAwake(); }
  virtual void OnAfterAwake() {}

 private:
  bool _interactable = true;
};

}  // namespace ui
