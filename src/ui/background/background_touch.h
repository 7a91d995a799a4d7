#pragma once
// A tap on the background around an open window closes it, as its close button would:
// one catcher behind stack windows, one behind front windows. Each is off from the
// start of every window switch and comes back after it only for windows whose open
// setting closes on background (and, for the front one, only for front windows).

#include <functional>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "engine/app/input.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_open_settings.h"

namespace engine {
class Application;
class Button;
class TemplateLibrary;
}  // namespace engine

namespace ui {

// A full-screen button (template components "BackgroundTouchView" and
// "BackgroundFrontTouchView", "button": child path of the Button, "." or absent for
// its own object).
class BackgroundTouchViewBase : public engine::Component {
 public:
  engine::Event<> OnBackgroundClick;

  void SetButtonPath(std::string path) { _buttonPath = std::move(path); }
  // Binds the button and forwards its clicks; a missing one is a TemplateError.
  void BindView(std::string_view templateName);
  engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }

 protected:
  void OnDestroy() override { OnBackgroundClick.Clear(); }

 private:
  std::string _buttonPath = ".";
  engine::WeakRef<engine::Button> _backgroundButton;
  engine::Subscription _click;
};

class BackgroundTouchView : public BackgroundTouchViewBase {};
class BackgroundFrontTouchView : public BackgroundTouchViewBase {};

class IBackgroundTouch {
 public:
  virtual ~IBackgroundTouch() = default;
  // Every tap on the ordinary background, before it goes back.
  engine::Event<> OnBackgroundClick;
};

class BackgroundTouch : public IBackgroundTouch,
                        public virtual IAttachableUiElement,
                        public IBeforeWindowSwitchListener,
                        public IAfterWindowSwitchListener,
                        public engine::IDisposable {
 public:
  BackgroundTouch(BackgroundTouchView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                  IUiController& uiController);
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::Background; }
  void SetParent(engine::GameObject* parent) override;
  void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;
  void OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;
  void Dispose() override;
  // A tap on the catcher, as a finger's, while it is shown; false while it is off.
  bool TapIfShown();

 private:
  // Listeners first (a window may close itself), then back once unless the dialog is on top.
  void OnBackgroundTouch();

  engine::WeakRef<BackgroundTouchView> _view;
  IWindowsOpenSettingsDatabase& _windowsOpenSettingsDatabase;
  IUiController& _uiController;
  engine::Subscription _viewClick;
};

class BackgroundFrontTouch : public virtual IAttachableUiElement,
                             public IBeforeWindowSwitchListener,
                             public IAfterWindowSwitchListener,
                             public engine::IDisposable {
 public:
  engine::Event<> OnBackgroundClick;

  BackgroundFrontTouch(BackgroundFrontTouchView& view, IWindowsOpenSettingsDatabase& windowsOpenSettingsDatabase,
                       IUiController& uiController);
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::BackgroundFront; }
  void SetParent(engine::GameObject* parent) override;
  void OnBeforeWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;
  void OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) override;
  void Dispose() override;
  // A tap on the catcher, as a finger's, while it is shown; false while it is off.
  bool TapIfShown();

 private:
  // Back once (closing the front window) unless the dialog is on top, then the event.
  void OnBackgroundTouch();

  engine::WeakRef<BackgroundFrontTouchView> _view;
  IWindowsOpenSettingsDatabase& _windowsOpenSettingsDatabase;
  IUiController& _uiController;
  engine::Subscription _viewClick;
};

class IWindowsStorage;
class WindowsController;
class ScreenTouchBlocker;

// Template components "BackgroundTouchView" and "BackgroundFrontTouchView". Registering
// again replaces.
void RegisterBackgroundTouchComponents(engine::TemplateLibrary& library);

}  // namespace ui
