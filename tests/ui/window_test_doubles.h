#pragma once
// Doubles shared by the window system's tests: windows that report at once or when
// told, a settings database set up by hand, a scene switcher, a log recorder.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "engine/core/log.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_open_settings.h"

namespace ui::test {

// A window that reports opened and closed inside the start calls, or, when deferred,
// when the test calls FinishOpen / FinishClose.
class FakeWindow : public IWindow {
 public:
  explicit FakeWindow(EWindowType type, bool deferred = false) : _type(type), _deferred(deferred) {}
  EWindowType Type() const override { return _type; }
  void WindowStartOpening(IWindowActionListener& listener, EWindowType fromOpen) override {
    log.push_back("open from " + std::to_string(static_cast<int>(fromOpen)));
    if (throwOnOpen) throw std::runtime_error("open failed");
    _listener = &listener;
    if (!_deferred) listener.OnOpenned(*this);
  }
  void WindowStartClosing(IWindowActionListener& listener, EWindowType toOpen) override {
    log.push_back("close to " + std::to_string(static_cast<int>(toOpen)));
    if (throwOnClose) throw std::runtime_error("close failed");
    _listener = &listener;
    if (!_deferred) listener.OnClosed(*this);
  }
  void FinishOpen() { _listener->OnOpenned(*this); }
  void FinishClose() { _listener->OnClosed(*this); }

  std::vector<std::string> log;
  bool throwOnOpen = false;
  bool throwOnClose = false;

 private:
  EWindowType _type;
  bool _deferred;
  IWindowActionListener* _listener = nullptr;
};

// Counts what a window opened directly (no window stack) reports.
struct CountingWindowListener : IWindowActionListener {
  void OnOpenned(IWindow&) override { ++opened; }
  void OnClosed(IWindow&) override { ++closed; }
  void OnBack(IWindow&) override { ++backs; }
  int opened = 0, closed = 0, backs = 0;
};

class FakeOpenSettings : public IWindowsOpenSettingsDatabase {
 public:
  void SetCurrentScene(app::ESceneType scene) override { current = scene; }
  const WindowOpenSetting* Get(EWindowType windowType) const override {
    auto it = settings.find(windowType);
    return it == settings.end() ? nullptr : &it->second;
  }
  bool IsFrontWindow(EWindowType windowType) const override { return front.count(windowType) > 0; }
  void Set(EWindowType type, bool blocker) {
    settings.insert_or_assign(type, WindowOpenSetting(type, {}, blocker, false));
  }

  std::map<EWindowType, WindowOpenSetting> settings;
  std::set<EWindowType> front;
  app::ESceneType current = app::ESceneType::None;
};

class FakeSceneSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return current; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType sceneType) override {
    next = sceneType;
    OnBeforeSwitch.Raise();
  }
  app::ESceneType current = app::ESceneType::None;
  app::ESceneType next = app::ESceneType::None;
};

// Every line of the engine log at the exception level, while alive.
class ExceptionLog {
 public:
  ExceptionLog() {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    _sub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& message) {
      if (level == engine::LogLevel::Exception) lines.push_back(message);
      if (level == engine::LogLevel::Error) errors.push_back(message);
    });
  }
  ~ExceptionLog() { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  std::vector<std::string> lines;
  std::vector<std::string> errors;

 private:
  engine::Subscription _sub;
};

inline std::string TypeName(EWindowType t) { return std::to_string(static_cast<int>(t)); }

}  // namespace ui::test
