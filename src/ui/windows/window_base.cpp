/*
 * Carries a window's opening and closing from the stack to its view and back. Each start method
 * hands the view a completion callback; the view passes it to a WindowAnimation, which waits for
 * the clip, or switches the object's active state itself and calls back at once. The callback then
 * reports to the listener stored when the opening started, so a window that was never opened
 * closes without a report.
 */
#include "ui/windows/window_base.h"

#include <stdexcept>
#include <utility>

#include "engine/ui/selectable.h"
#include "ui/windows/view_animation.h"

namespace ui {

AbstractWindow::AbstractWindow(IWindowView* view) : _view(view) {}

void AbstractWindow::SetParent(engine::GameObject* parent) {
  if (_view) {
    _view->SetParent(parent);
    return;
  }
  _parent = parent ? parent->Weak() : engine::WeakRef<engine::GameObject>{};
  _hasParent = parent != nullptr;
}

void AbstractWindow::SetView(IWindowView& view) {
  _view = &view;
  if (_hasParent) {
    if (auto* parent = _parent.Get()) _view->SetParent(parent);
  }
}

void AbstractWindow::WindowStartOpening(IWindowActionListener& listener, EWindowType fromOpen) {
  // Runs before the view check so that an override can still create the view here and pass it to
  // SetView.
  OnBeforeOpen();
  // Stored before Show, which may call back before it returns and needs the listener in OnShowed.
  _windowListener = &listener;
  // A window without a view cannot open; WindowsController catches this, logs it and
  // counts the window as opened.
  if (!_view) {
    throw std::logic_error("window " + std::to_string(static_cast<int>(Type())) + " has no view to open");
  }
  auto alive = _alive.Watch();
  _view->Show(
      [this, alive] {
        if (alive.Alive()) OnShowed();
      },
      fromOpen);
  // Follows the return of Show, not the end of the clip: without an animation OnOpenned and
  // OnAfterOpen have already run, while with a clip still playing they come later.
  OnViewsShown();
}

void AbstractWindow::WindowStartClosing(IWindowActionListener& /*listener*/, EWindowType toOpen) {
  OnBeforeClose();
  // Caught like the open above; the window then counts as closed.
  if (!_view) {
    throw std::logic_error("window " + std::to_string(static_cast<int>(Type())) + " has no view to close");
  }
  auto alive = _alive.Watch();
  _view->Hide(
      [this, alive] {
        if (alive.Alive()) OnHidden();
      },
      toOpen);
}

void AbstractWindow::OnShowed() {
  if (_windowListener) _windowListener->OnOpenned(*this);
  OnAfterOpen();
}

void AbstractWindow::OnHidden() {
  // Cleared before the report, so a listener that reopens this window inside OnClosed stores a new
  // one that is not wiped afterwards.
  IWindowActionListener* listener = std::exchange(_windowListener, nullptr);
  if (listener) listener->OnClosed(*this);
  OnAfterClose();
}

void AbstractWindow::Back() {
  if (_windowListener) _windowListener->OnBack(*this);
}

// ---- AbstractWindowView ----

void AbstractWindowView::SetParent(engine::GameObject* parent) { Owner().SetParent(parent, false); }

void AbstractWindowView::ShowQuick() { Owner().SetActive(true); }

void AbstractWindowView::HideQuick() { Owner().SetActive(false); }

WindowAnimation* AbstractWindowView::FindWindowAnimation() const {
  return _windowAnimation ? _windowAnimation : Owner().GetComponent<WindowAnimation>();
}

void AbstractWindowView::Show(std::function<void()> onShowed, EWindowType windowType) {
  if (auto* animation = FindWindowAnimation()) {
    animation->PlayOpen(std::move(onShowed), windowType);
    return;
  }
  Owner().SetActive(true);
  if (onShowed) onShowed();
}

void AbstractWindowView::Hide(std::function<void()> onHidden, EWindowType windowType) {
  if (auto* animation = FindWindowAnimation()) {
    animation->PlayClose(std::move(onHidden), windowType);
    return;
  }
  Owner().SetActive(false);
  if (onHidden) onHidden();
}

bool AbstractWindowView::IsClosing() const {
  const WindowAnimation* animation = FindWindowAnimation();
  return animation && animation->IsClosing();
}

// ---- WindowAnimation ----

void WindowAnimation::SetAnimationNames(std::string openName, std::string closeName) {
  _animationOpenName = std::move(openName);
  _animationCloseName = std::move(closeName);
}

IViewAnimation* WindowAnimation::Animation() const {
  return _animation ? _animation : Owner().GetComponent<IViewAnimation>();
}

// The first matching entry wins, and a window without one gets the default name. With the single
// entry {type 3, "Slide"}, type 3 gives "Slide" and type 4 gives "Test_WindowOpen" unless
// SetAnimationNames replaced it.
std::string WindowAnimation::OpenClipFor(EWindowType windowType) const {
  for (const auto& info : _openAnimations)
    if (info.FromWindowType == windowType) return info.AnimationName;
  return _animationOpenName;
}

std::string WindowAnimation::CloseClipFor(EWindowType windowType) const {
  for (const auto& info : _closeAnimations)
    if (info.FromWindowType == windowType) return info.AnimationName;
  return _animationCloseName;
}

void WindowAnimation::PlayClip(const std::string& name) {
  IViewAnimation* animation = Animation();
  if (animation && animation->HasClip(name)) animation->Play(name);
}

void WindowAnimation::PlayOpen(std::function<void()> onOpen, EWindowType windowType) {
  _onOpen = std::move(onOpen);
  _closing = false;
  Owner().SetActive(true);
  PlayClip(OpenClipFor(windowType));
  StartRoutine(WaitForAnimation(true));
}

void WindowAnimation::PlayClose(std::function<void()> onClose, EWindowType windowType) {
  _onClose = std::move(onClose);
  _closing = true;
  PlayClip(CloseClipFor(windowType));
  StartRoutine(WaitForAnimation(false));
}

engine::Routine WindowAnimation::WaitForAnimation(bool opening) {
  co_await engine::WaitWhile{[this] {
    IViewAnimation* animation = Animation();
    return animation && animation->IsPlaying();
  }};
  // Moved to a local and the fields cleared before the call, because the callback may start
  // PlayOpen or PlayClose again, and what those store must survive.
  std::function<void()> callback = opening ? std::move(_onOpen) : std::move(_onClose);
  _onOpen = nullptr;
  _onClose = nullptr;
  if (!opening) {
    // Reset before the object goes inactive, so code run by the deactivation or by the callback
    // already sees IsClosing as false.
    _closing = false;
    Owner().SetActive(false);
  }
  if (callback) callback();
}

}  // namespace ui
