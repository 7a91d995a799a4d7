#pragma once
// Every error or exception of the engine's log pops up over the game in a debug run,
// with the message and the start of its stack trace, so a tester sees it at once. From
// the panel the captured log or the analytics log goes into a file, the panel closes
// until the next error, or stays shut for the rest of the run.

#include <string>
#include <string_view>

#include "debug/console/debug_console_tab.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace app {
class IFiberManager;
}
namespace engine {
class UiText;
}
namespace storage {
class IDebugConsoleStorage;
}

namespace debug {

class IDebugConsoleLogController;

// Buttons "ClosePanel", "DownloadLog", "DownloadAnalyticsLog", "HidePanelForSession" and
// the text "ErrorText".
class ErrorPanelView : public engine::Component {
 public:
  engine::Event<> OnDownloadLog;
  engine::Event<> OnDownloadAnalytickLog;
  engine::Event<> OnHidePanelButton;

  void BindView(std::string_view templateName);
  // The message and the trace, with no separator.
  void SetError(const std::string& error, const std::string& stackTrace);
  const std::string& ErrorText() const;
  void SetVisible(bool visible) { Owner().SetActive(visible); }
  bool IsVisible() const { return Owner().ActiveSelf(); }
  void Close() { SetVisible(false); }
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void Detach() { Owner().SetParent(nullptr, true); }

 private:
  engine::UiText* _errorText = nullptr;
  engine::SubscriptionBag _buttons;
};

class IErrorLogPanel {
 public:
  virtual ~IErrorLogPanel() = default;
};

class ErrorLogPanel : public IErrorLogPanel,
                      public IDebugConsoleAttachableUiElement,
                      public IDebugConsoleHidableUiElement,
                      public engine::IDisposable {
 public:
  static constexpr std::size_t StackTraceLength = 200;

  ErrorLogPanel(ErrorPanelView& view, IDebugConsoleLogController& debugConsoleLogController,
                app::IFiberManager& fiberManager, storage::IDebugConsoleStorage& debugConsoleStorage);
  void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel type);
  void SetParent(engine::GameObject& parent) override { _view.SetParent(parent); }
  void Detach() override { _view.Detach(); }
  void Hide() override { _view.SetVisible(false); }
  void Dispose() override { _listening.Clear(); }

 private:
  engine::Routine ShowError(std::string text, std::string stackTrace);

  ErrorPanelView& _view;
  IDebugConsoleLogController& _debugConsoleLogController;
  app::IFiberManager& _fiberManager;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  engine::SubscriptionBag _listening;
};

}  // namespace debug
