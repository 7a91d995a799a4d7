#pragma once
// The scene's window stack. MainWindow (the bare scene) lies at the bottom for the
// whole life of the scene; the top of the stack is the window shown, and one front
// window may be shown above it without touching the stack. One switch runs at a time:
// the old window closes (with its animation), then the new one opens, with the
// before-switch callback raised at the start and the after-switch one once the new
// window is open.

#include <map>
#include <memory>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_open_settings.h"

namespace ui {

class IWindowsStorage {
 public:
  virtual ~IWindowsStorage() = default;
  // Throws std::invalid_argument when the type already has a window.
  virtual void Add(IWindow& window) = 0;
  virtual IWindow* Get(EWindowType windowType) const = 0;
};

// The scene's windows by type; one window per type.
class WindowsStorage : public IWindowsStorage, public engine::IDisposable {
 public:
  // Throws std::invalid_argument when two windows share a type.
  explicit WindowsStorage(std::vector<IWindow*> windows);
  void Add(IWindow& window) override;
  IWindow* Get(EWindowType windowType) const override;
  void Dispose() override { _windows.clear(); }

 private:
  std::map<EWindowType, IWindow*> _windows;
};

// The MainWindow of every scene: no view, opens and closes at once.
class EmptyWindow : public IWindow {
 public:
  EWindowType Type() const override { return EWindowType::MainWindow; }
  void WindowStartOpening(IWindowActionListener& listener, EWindowType) override { listener.OnOpenned(*this); }
  void WindowStartClosing(IWindowActionListener& listener, EWindowType) override { listener.OnClosed(*this); }
};

class WindowsController : public IWindowsController,
                          public IWindowActionListener,
                          public IWindowEventsPublisher,
                          public app::IOrderedInitializable,
                          public engine::IDisposable {
 public:
  // The guards of the controller's operations, and the calls that must not let an
  // exception through.
  class SafetyModule {
   public:
    explicit SafetyModule(WindowsController& main) : _main(&main) {}
    bool CheckCanOpenWindow(EWindowType newWindow) const;
    // A front window opens while no switch runs and no other front window is set.
    bool CheckCanOpenWindowFront(EWindowType newWindow) const;
    bool CheckCanBack() const;
    // A front window closes while no switch runs (its own opening included).
    bool CheckCanFrontBack() const;
    bool CheckNotInitialized() const;
    bool CheckAlreadySwitching() const;
    bool CheckNewWindowInvalid(EWindowType newWindow) const;
    bool CheckStackEmpty() const;
    bool CheckStackFrontEmpty() const;
    // Calls the callback, if any; whatever it throws is logged and swallowed.
    void InvokeListener(const SwitchCallback& listener, EWindowType newWindow, EWindowType oldWindow) const;
    // Starts the close of the closing window; a throw counts as closed.
    void CloseWindow() const;
    // Starts the open of the opening window; a throw counts as opened.
    void OpenWindow() const;
    void Dispose() { _main = nullptr; }

   private:
    WindowsController* _main;
  };

  WindowsController(IWindowsStorage& windowsStorage, IUiController& uiController,
                    IWindowsOpenSettingsDatabase& openSettingsDatabase);

  EWindowType Current() const override { return _current; }
  bool IsWindowSwitching() const override { return _openingWindow != nullptr || _closingWindow != nullptr; }
  void OpenEnqueue(EWindowType windowType) override;
  void OpenSingle(EWindowType windowType) override;
  void OpenReplace(EWindowType windowType) override;
  void BackOnce() override;
  void BackFull() override;

  void OnOpenned(IWindow& window) override;
  void OnClosed(IWindow& window) override;
  void OnBack(IWindow& window) override;

  void ListenToBeforeSwitch(SwitchCallback beforeSwitch) override { _beforeSwitchListener = std::move(beforeSwitch); }
  void ListenToAfterSwitch(SwitchCallback afterSwitch) override { _afterSwitchListener = std::move(afterSwitch); }

  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::WindowsController;
  }
  // Registers with the facade and opens MainWindow; a throw there is not caught.
  void Initialize() override;
  void Dispose() override;

  // The stack from the bottom up (tests, the debug console).
  std::vector<EWindowType> StackTypes() const;
  // The front window that is open or opening, or None.
  EWindowType FrontWindow() const;

 private:
  // The window of a type that is about to open; logs when the scene has none.
  IWindow* FindWindow(EWindowType windowType) const;
  void BeginStackSwitch(IWindow* closing, IWindow* opening);
  const SafetyModule& Module() const { return *_module; }

  EWindowType _current = EWindowType::None;
  std::vector<IWindow*> _windowStack;
  IWindow* _frontWindow = nullptr;
  IWindowsStorage& _windowsStorage;
  IUiController& _uiController;
  IWindowsOpenSettingsDatabase& _openSettingsDatabase;
  IWindow* _openingWindow = nullptr;
  IWindow* _closingWindow = nullptr;
  // Set once the closing window of this switch reported closed, so a second report
  // (or a throw after the report) does not open the new window twice.
  bool _closeDone = false;
  SwitchCallback _beforeSwitchListener;
  SwitchCallback _afterSwitchListener;
  std::unique_ptr<SafetyModule> _module;
  std::unique_ptr<SafetyModule> _moduleFront;
  bool _initialized = false;
};

}  // namespace ui
