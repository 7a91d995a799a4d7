/*
 * Keeps the stack of a scene's windows and runs a switch between them as a chain of callbacks. A
 * stack request passes the guards, changes the stack at once, records the closing and opening
 * windows and asks the old one to close; its OnClosed report starts the new one, whose OnOpenned
 * report ends the switch. While either recorded pointer is set, further requests are dropped, not
 * queued. A front window is held apart from the stack and follows a shorter path. Requests are
 * accepted only between Initialize and Dispose.
 */
#include "ui/windows/windows_controller.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace ui {

namespace {

std::string TypeText(EWindowType type) { return std::to_string(static_cast<int>(type)); }

// Inside a catch block: writes the exception's own message.
void LogCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what());
  } catch (...) {
    engine::Log::Exception("unknown exception");
  }
}

}  // namespace

// ---- WindowsStorage ----

WindowsStorage::WindowsStorage(std::vector<IWindow*> windows) {
  for (IWindow* window : windows) Add(*window);
}

// Two windows of one type are a composition fault: the scope's build stops here, reported
// like a missing binding.
void WindowsStorage::Add(IWindow& window) {
  // emplace leaves an existing entry untouched and reports false, so the first window of the type
  // is still the one stored when this throws.
  if (!_windows.emplace(window.Type(), &window).second)
    throw std::invalid_argument("WindowsStorage: a second window of type " + TypeText(window.Type()));
}

IWindow* WindowsStorage::Get(EWindowType windowType) const {
  auto it = _windows.find(windowType);
  return it == _windows.end() ? nullptr : it->second;
}

// ---- SafetyModule ----

bool WindowsController::SafetyModule::CheckNotInitialized() const { return !_main || !_main->_initialized; }

// Reads _main unchecked, so CheckNotInitialized has to be asked first; the combined checks below
// rely on && stopping there once Dispose has cleared _main.
bool WindowsController::SafetyModule::CheckAlreadySwitching() const {
  return _main->_openingWindow != nullptr || _main->_closingWindow != nullptr;
}

// MainWindow is reached by going back, not by a request. Beyond that only the current window is
// compared, so with MainWindow, Shop, Settings on the stack, OpenEnqueue of Shop is accepted and
// puts it there twice.
bool WindowsController::SafetyModule::CheckNewWindowInvalid(EWindowType newWindow) const {
  return newWindow == EWindowType::MainWindow || newWindow == _main->_current;
}

bool WindowsController::SafetyModule::CheckStackEmpty() const { return _main->_windowStack.size() < 2; }

bool WindowsController::SafetyModule::CheckStackFrontEmpty() const { return _main->_frontWindow == nullptr; }

bool WindowsController::SafetyModule::CheckCanOpenWindow(EWindowType newWindow) const {
  return !CheckNotInitialized() && !CheckAlreadySwitching() && !CheckNewWindowInvalid(newWindow);
}

bool WindowsController::SafetyModule::CheckCanOpenWindowFront(EWindowType /*newWindow*/) const {
  return !CheckNotInitialized() && !CheckAlreadySwitching() && CheckStackFrontEmpty();
}

bool WindowsController::SafetyModule::CheckCanBack() const {
  return !CheckNotInitialized() && !CheckAlreadySwitching() && !CheckStackEmpty();
}

bool WindowsController::SafetyModule::CheckCanFrontBack() const {
  return !CheckNotInitialized() && !CheckAlreadySwitching();
}

void WindowsController::SafetyModule::InvokeListener(const SwitchCallback& listener, EWindowType newWindow,
                                                     EWindowType oldWindow) const {
  if (!listener) return;
  // A throw let through here would leave the switch halfway, with its pointers set and later
  // requests refused.
  try {
    listener(newWindow, oldWindow);
  } catch (...) {
    LogCurrentException();
  }
}

void WindowsController::SafetyModule::CloseWindow() const {
  WindowsController* main = _main;
  if (!main || !main->_closingWindow) return;
  // Kept in a local because a window that closes at once runs OnClosed inside the call below, and
  // the member may be null or name another window by the time the catch looks.
  IWindow* closing = main->_closingWindow;
  const EWindowType toOpen = main->_openingWindow ? main->_openingWindow->Type() : EWindowType::None;
  try {
    closing->WindowStartClosing(*main, toOpen);
  } catch (...) {
    LogCurrentException();
    // Stands in for the report the window failed to make. If it did report before throwing,
    // _closeDone is set or _closingWindow has changed, and the switch is not advanced twice.
    if (main->_closingWindow == closing && !main->_closeDone) main->OnClosed(*closing);
  }
}

void WindowsController::SafetyModule::OpenWindow() const {
  WindowsController* main = _main;
  if (!main || !main->_openingWindow) return;
  IWindow* opening = main->_openingWindow;
  // During a stack switch the closed window is still in _closingWindow here, which is how the new
  // one learns where it was opened from.
  const EWindowType fromOpen = main->_closingWindow ? main->_closingWindow->Type() : EWindowType::None;
  try {
    opening->WindowStartOpening(*main, fromOpen);
  } catch (...) {
    LogCurrentException();
    if (main->_openingWindow == opening) main->OnOpenned(*opening);
  }
}

// ---- WindowsController ----

WindowsController::WindowsController(IWindowsStorage& windowsStorage, IUiController& uiController,
                                     IWindowsOpenSettingsDatabase& openSettingsDatabase)
    : _windowsStorage(windowsStorage),
      _uiController(uiController),
      _openSettingsDatabase(openSettingsDatabase),
      _module(std::make_unique<SafetyModule>(*this)),
      _moduleFront(std::make_unique<SafetyModule>(*this)) {}

// Makes the first opening by hand, because the guards refuse requests until _initialized is set on
// the last line. The opening pointer is set before WindowStartOpening, since EmptyWindow reports
// OnOpenned inside that call and a report from a window not recorded as opening is ignored.
void WindowsController::Initialize() {
  _uiController.Register(static_cast<IWindowsController&>(*this));
  _current = EWindowType::MainWindow;
  IWindow* main = _windowsStorage.Get(EWindowType::MainWindow);
  // A scene without its MainWindow is a composition fault: the scope's initialisation stops
  // here (the mediator catches nothing) and whoever builds the scene reports it.
  if (!main) throw std::logic_error("WindowsController: the scene has no MainWindow");
  _openingWindow = main;
  _closeDone = false;
  _windowStack.push_back(main);
  Module().InvokeListener(_beforeSwitchListener, EWindowType::MainWindow, EWindowType::None);
  main->WindowStartOpening(*this, _current);
  _initialized = true;
}

IWindow* WindowsController::FindWindow(EWindowType windowType) const {
  IWindow* window = _windowsStorage.Get(windowType);
  if (!window) engine::Log::Error("WindowsController: the scene has no window of type " + TypeText(windowType));
  return window;
}

// The callers have already put the stack in its new form. Both pointers are set before the
// listener is called, so a request it makes is refused by CheckAlreadySwitching.
void WindowsController::BeginStackSwitch(IWindow* closing, IWindow* opening) {
  _closingWindow = closing;
  _openingWindow = opening;
  _closeDone = false;
  Module().InvokeListener(_beforeSwitchListener, opening->Type(), closing->Type());
  Module().CloseWindow();
}

void WindowsController::OpenEnqueue(EWindowType windowType) {
  if (!_module || !Module().CheckCanOpenWindow(windowType)) return;
  IWindow* window = FindWindow(windowType);
  if (!window) return;
  IWindow* closing = _windowStack.back();
  _windowStack.push_back(window);
  BeginStackSwitch(closing, window);
}

void WindowsController::OpenReplace(EWindowType windowType) {
  if (!_module || !Module().CheckCanOpenWindow(windowType)) return;
  IWindow* window = FindWindow(windowType);
  if (!window) return;
  IWindow* closing = _windowStack.back();
  // MainWindow is not replaced: with it alone on the stack, the new window is simply added above
  // it.
  if (_windowStack.size() >= 2) _windowStack.pop_back();
  _windowStack.push_back(window);
  BeginStackSwitch(closing, window);
}

void WindowsController::OpenSingle(EWindowType windowType) {
  if (!_module) return;
  // A front window leaves the stack and _current as they are, so there is nothing to close and its
  // opening starts directly.
  if (_openSettingsDatabase.IsFrontWindow(windowType)) {
    if (!_moduleFront->CheckCanOpenWindowFront(windowType)) return;
    IWindow* window = FindWindow(windowType);
    if (!window) return;
    _frontWindow = window;
    _openingWindow = window;
    _closeDone = false;
    _moduleFront->InvokeListener(_beforeSwitchListener, windowType, EWindowType::None);
    _moduleFront->OpenWindow();
    return;
  }
  if (!Module().CheckCanOpenWindow(windowType)) return;
  IWindow* window = FindWindow(windowType);
  if (!window) return;
  // Only the top window gets a close call; those between it and MainWindow are dropped silently.
  // MainWindow, Shop, Settings with Journal requested becomes MainWindow, Journal, and Settings
  // alone is closed.
  IWindow* closing = _windowStack.back();
  while (_windowStack.size() > 1) _windowStack.pop_back();
  _windowStack.push_back(window);
  BeginStackSwitch(closing, window);
}

void WindowsController::BackOnce() {
  if (!_module) return;
  if (_frontWindow) {
    if (!_moduleFront->CheckCanFrontBack()) return;
    _closingWindow = _frontWindow;
    // The window beneath is named as opening only for the listener and the closing window;
    // OnClosed clears the pointer without opening it again.
    _openingWindow = _windowStack.back();
    _closeDone = false;
    _moduleFront->InvokeListener(_beforeSwitchListener, _openingWindow->Type(), _closingWindow->Type());
    _moduleFront->CloseWindow();
    return;
  }
  if (!Module().CheckCanBack()) return;
  IWindow* closing = _windowStack.back();
  _windowStack.pop_back();
  BeginStackSwitch(closing, _windowStack.back());
}

void WindowsController::BackFull() {
  if (!_module || !Module().CheckCanBack()) return;
  IWindow* closing = _windowStack.back();
  while (_windowStack.size() > 1) _windowStack.pop_back();
  BeginStackSwitch(closing, _windowStack.front());
}

void WindowsController::OnClosed(IWindow& window) {
  if (&window != _closingWindow || _closeDone) return;
  _closeDone = true;
  // Only the front window's own close ends a switch here; a stack switch beneath an
  // open front window goes on to open its new window.
  const bool frontClosed = _frontWindow != nullptr && _frontWindow == _closingWindow;
  if (frontClosed) _frontWindow = nullptr;
  if (_openingWindow) {
    // _current changes as soon as the old window has closed, before the new one has finished
    // opening.
    _current = _openingWindow->Type();
    if (!frontClosed) {
      Module().OpenWindow();
      return;
    }
    _openingWindow = nullptr;
  }
  _closingWindow = nullptr;
}

void WindowsController::OnOpenned(IWindow& window) {
  if (&window != _openingWindow) return;
  const EWindowType newType = _openingWindow->Type();
  const EWindowType oldType = _closingWindow ? _closingWindow->Type() : EWindowType::None;
  // Cleared before the listener runs, so it may request the next window straight away and find no
  // switch running; the types were copied above for that reason.
  _openingWindow = nullptr;
  _closingWindow = nullptr;
  _closeDone = false;
  const SafetyModule& module = _openSettingsDatabase.IsFrontWindow(newType) ? *_moduleFront : *_module;
  module.InvokeListener(_afterSwitchListener, newType, oldType);
}

void WindowsController::OnBack(IWindow& /*window*/) { BackOnce(); }

// With the pointers cleared, a late OnClosed or OnOpenned finds no match and returns; with _module
// gone, requests return at their first test.
void WindowsController::Dispose() {
  _windowStack.clear();
  _openingWindow = nullptr;
  _closingWindow = nullptr;
  _frontWindow = nullptr;
  _beforeSwitchListener = nullptr;
  _afterSwitchListener = nullptr;
  if (_module) _module->Dispose();
  if (_moduleFront) _moduleFront->Dispose();
  _module.reset();
  _moduleFront.reset();
  _initialized = false;
}

std::vector<EWindowType> WindowsController::StackTypes() const {
  std::vector<EWindowType> types;
  for (IWindow* window : _windowStack) types.push_back(window->Type());
  return types;
}

EWindowType WindowsController::FrontWindow() const { return _frontWindow ? _frontWindow->Type() : EWindowType::None; }

}  // namespace ui
