/*
 * Carries show and hide requests from a panel down to its view, and the view's events back up to
 * the panel's listeners. Show subscribes to the view before calling it. The view then hands over
 * to its fade or switches its object's active state, and the object's enabling or disabling is
 * what raises the state event. A view may arrive after the panel, so a parent given early is kept
 * for it, and requests made without a view do nothing beyond, in some cases, logging an error.
 */
#include "ui/windows/panel_base.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/selectable.h"

namespace ui {

AbstractPanel::AbstractPanel(IPanelView* panelView, IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : _panelView(panelView), _panelAttachSettingsProvider(panelAttachSettingsProvider) {}

EAttachableUiElementType AbstractPanel::AttachOptions() const {
  return _panelAttachSettingsProvider.GetAttachElement(Type());
}

IPanelView* AbstractPanel::RequireView(const char* operation) const {
  if (!_panelView)
    engine::Log::Error(std::string("AbstractPanel: ") + operation + " of panel " +
                       std::to_string(static_cast<int>(Type())) + " needs a view; nothing is done");
  return _panelView;
}

void AbstractPanel::SetParent(engine::GameObject* parent) {
  if (_panelView) {
    _panelView->SetParent(parent);
    return;
  }
  // Held weakly, as the parent may be destroyed before SetView brings a view to hang on it.
  _parent = parent ? parent->Weak() : engine::WeakRef<engine::GameObject>{};
  _hasParent = parent != nullptr;
}

void AbstractPanel::SetView(IPanelView& view) {
  _panelView = &view;
  if (_hasParent) {
    if (auto* parent = _parent.Get()) _panelView->SetParent(parent);
  }
}

void AbstractPanel::Unsubscribe() {
  if (!_panelView) return;
  _stateSub.Reset();
  _fadeSub.Reset();
  _fadeStartSub.Reset();
  _fadeFinishSub.Reset();
}

void AbstractPanel::Show() {
  IPanelView* found = RequireView("Show");
  if (!found) return;
  IPanelView& view = *found;
  // From here until the new subscriptions below, nothing the view raises reaches the panel, and
  // that includes events raised during OnBeforeShow.
  Unsubscribe();
  OnBeforeShow();
  _state = true;
  // The subscriptions must precede view.Show(), which can raise these events before it returns.
  _stateSub = view.OnStateChanged().Subscribe([this](bool state) { StateChanged(state); });
  _fadeSub = view.OnFadeAnimation().Subscribe([this](bool fadeIn) { PanelFade(fadeIn); });
  _fadeStartSub = view.OnFadeStart().Subscribe([this] { PanelFadeStart(); });
  _fadeFinishSub = view.OnFadeFinish().Subscribe([this] { PanelFadeFinish(); });
  view.Show();
}

void AbstractPanel::Hide() {
  if (!_panelView) return;
  OnBeforeHide();
  // Set before the view is told, so a listener called from inside Hide already reads State() as
  // false.
  _state = false;
  _panelView->Hide();
}

void AbstractPanel::TryAppear() {
  if (_panelView) _panelView->TryForceShow();
}

void AbstractPanel::LookInput(bool lockInput) {
  if (IPanelView* view = RequireView("LookInput")) view->LockInput(lockInput);
}

void AbstractPanel::Detach() {
  if (IPanelView* view = RequireView("Detach")) view->Detach();
}

void AbstractPanel::StateChanged(bool state) { _onPanelStateChanged.Raise(*this, state); }

void AbstractPanel::PanelFade(bool fadeIn) { _onPanelBeforeFading.Raise(*this, fadeIn); }

void AbstractPanel::PanelFadeStart() {
  if (IPanelView* view = RequireView("PanelFadeStart")) view->LockInput(true);
  _onPanelStartFading.Raise(*this);
}

void AbstractPanel::PanelFadeFinish() {
  if (IPanelView* view = RequireView("PanelFadeFinish")) view->LockInput(false);
  _onPanelFinishFading.Raise(*this);
}

// ---- AbstractPanelView ----

IFadingStateAnimation* AbstractPanelView::Fade() const {
  // A fade set by hand wins over one found on the object.
  return _fadingStateAnimation ? _fadingStateAnimation : Owner().GetComponent<IFadingStateAnimation>();
}

void AbstractPanelView::SetState(bool isVisible) {
  // Compared before the object is touched, because afterwards the active state could already match
  // and the change would go unannounced.
  if (Owner().ActiveSelf() != isVisible) _onFadeAnimation.Raise(isVisible);
  if (IFadingStateAnimation* fade = Fade()) {
    fade->SetState(isVisible, 1.0f);
  } else {
    Owner().SetActive(isVisible);
  }
}

void AbstractPanelView::TryForceShow() {
  IFadingStateAnimation* fade = Fade();
  // Ignored until the first OnEnable has run.
  if (fade && _initialized) fade->TryForceState();
}

void AbstractPanelView::SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }

void AbstractPanelView::Detach() { Owner().SetParent(nullptr, false); }

void AbstractPanelView::OnEnable() {
  if (_onEnabled.HasSubscribers()) _onEnabled.Raise(true);
  // Forwarding is set up once, from the fade found at the first enable; one set later is not
  // forwarded.
  if (!_initialized) {
    if (IFadingStateAnimation* fade = Fade()) {
      _fadeForwarding += fade->OnFadeStart().Subscribe([this] { _onFadeStart.Raise(); });
      _fadeForwarding += fade->OnFadeFinish().Subscribe([this] { _onFadeFinish.Raise(); });
    }
    _initialized = true;
  }
  // Comes last, so listeners find the fade forwarding in place and TryForceShow already working.
  _onStateChanged.Raise(true);
}

void AbstractPanelView::OnDisable() {
  _onStateChanged.Raise(false);
  if (_onEnabled.HasSubscribers()) _onEnabled.Raise(false);
}

// ---- AbstractClickablePanelView ----

void AbstractClickablePanelView::LockInput(bool lockInput) {
  // Kept apart from the button, so the lock also holds for OnButtonClick on an object without one.
  _interactable = !lockInput;
  if (auto* button = Owner().GetComponent<engine::Button>()) button->SetInteractable(!lockInput);
}

void AbstractClickablePanelView::OnButtonClick() {
  if (_interactable) OnClick.Raise();
}

}  // namespace ui
