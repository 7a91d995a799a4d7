#pragma once
// The base of every window: a plain logic object that the window stack opens and
// closes, with a scene component as its view. A window opens and closes through its
// view's optional animations, chosen by the window it comes from or goes to, and
// reports back to the stack when done.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_type.h"

namespace engine {
class Button;
}

namespace ui {

class IWindow;
class IViewAnimation;

// The window stack, as windows see it.
class IWindowActionListener {
 public:
  virtual ~IWindowActionListener() = default;
  virtual void OnOpenned(IWindow& window) = 0;
  virtual void OnClosed(IWindow& window) = 0;
  // Goes back once, whatever the window.
  virtual void OnBack(IWindow& window) = 0;
};

class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual EWindowType Type() const = 0;
  // The window reports OnOpenned / OnClosed when done, inside the call or frames later.
  virtual void WindowStartOpening(IWindowActionListener& listener, EWindowType fromOpen) = 0;
  virtual void WindowStartClosing(IWindowActionListener& listener, EWindowType toOpen) = 0;
};

class IWindowView {
 public:
  virtual ~IWindowView() = default;
  virtual void Show(std::function<void()> onShowed, EWindowType windowType) = 0;
  virtual void Hide(std::function<void()> onHidden, EWindowType windowType) = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
};

class AbstractWindow : public IWindow, public virtual IAttachableUiElement {
 public:
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::Window; }
  // With a view, parents the view; without, remembers the parent for the view to come.
  void SetParent(engine::GameObject* parent) override;

  // OnBeforeOpen, the view shows (coming from `fromOpen`), OnViewsShown. Throws
  // std::logic_error when there is still no view after OnBeforeOpen.
  void WindowStartOpening(IWindowActionListener& listener, EWindowType fromOpen) override;
  // OnBeforeClose, the view hides (towards `toOpen`).
  void WindowStartClosing(IWindowActionListener& listener, EWindowType toOpen) override;

 protected:
  explicit AbstractWindow(IWindowView* view = nullptr);

  virtual void OnBeforeOpen() {}
  virtual void OnViewsShown() {}
  virtual void OnAfterOpen() {}
  virtual void OnBeforeClose() {}
  virtual void OnAfterClose() {}

  // Stores the view and parents it to the remembered parent, if any.
  void SetView(IWindowView& view);
  IWindowView* View() const { return _view; }
  // Makes the stack go back once while the window is opening, open or closing;
  // nothing otherwise. Close buttons call it.
  void Back();

 private:
  void OnShowed();
  void OnHidden();

  IWindowView* _view = nullptr;
  IWindowActionListener* _windowListener = nullptr;
  engine::WeakRef<engine::GameObject> _parent;
  bool _hasParent = false;
  // View callbacks that arrive after the window is gone do nothing.
  engine::LifetimeToken _alive;
};

class WindowAnimation;

// The base of window views: a scene component over the view's object.
class AbstractWindowView : public engine::Behaviour, public IWindowView {
 public:
  // Keeps the local layout rather than the world placement.
  void SetParent(engine::GameObject* parent) override;
  void ShowQuick();
  void HideQuick();
  // With a WindowAnimation on the object, plays its open clip; without, activates the
  // object and calls back at once.
  void Show(std::function<void()> onShowed, EWindowType windowType) override;
  void Hide(std::function<void()> onHidden, EWindowType windowType) override;
  // From the start of its close clip until the view is hidden.
  bool IsClosing() const;

  void SetWindowAnimation(WindowAnimation* animation) { _windowAnimation = animation; }

 private:
  WindowAnimation* FindWindowAnimation() const;
  WindowAnimation* _windowAnimation = nullptr;
};

// One entry of a view's animation table: in the open table `FromWindowType` is the
// window closed before this one opens, in the close table the one that opens after.
struct WindowAnimationInfo {
  EWindowType FromWindowType = EWindowType::None;
  std::string AnimationName;
};

// The open and close clips of a window view, played by the IViewAnimation on the same
// object; without one (or without the chosen clip) nothing plays and the callback
// follows at the first check.
class WindowAnimation : public engine::Behaviour {
 public:
  static constexpr const char* kDefaultOpenName = "Test_WindowOpen";
  static constexpr const char* kDefaultCloseName = "Test_WindowClose";

  void SetAnimation(IViewAnimation* animation) { _animation = animation; }
  void SetAnimationNames(std::string openName, std::string closeName);
  void SetOpenAnimations(std::vector<WindowAnimationInfo> infos) { _openAnimations = std::move(infos); }
  void SetCloseAnimations(std::vector<WindowAnimationInfo> infos) { _closeAnimations = std::move(infos); }

  // Activates the object, plays the clip chosen for the window closed before, and
  // calls `onOpen` once it stopped playing.
  void PlayOpen(std::function<void()> onOpen, EWindowType windowType);
  // Plays the clip chosen for the window to open next, deactivates the object once it
  // stopped playing, then calls `onClose`.
  void PlayClose(std::function<void()> onClose, EWindowType windowType);
  // From PlayClose until the object is deactivated.
  bool IsClosing() const { return _closing; }

  // The clip the tables choose for that window.
  std::string OpenClipFor(EWindowType windowType) const;
  std::string CloseClipFor(EWindowType windowType) const;

 private:
  IViewAnimation* Animation() const;
  void PlayClip(const std::string& name);
  engine::Routine WaitForAnimation(bool opening);

  IViewAnimation* _animation = nullptr;
  std::string _animationOpenName = kDefaultOpenName;
  std::string _animationCloseName = kDefaultCloseName;
  std::vector<WindowAnimationInfo> _openAnimations;
  std::vector<WindowAnimationInfo> _closeAnimations;
  std::function<void()> _onOpen;
  std::function<void()> _onClose;
  bool _closing = false;
};

}  // namespace ui
