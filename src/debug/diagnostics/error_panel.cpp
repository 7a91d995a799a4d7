#include "debug/diagnostics/error_panel.h"

#include "app/fibers.h"
#include "debug/diagnostics/log_capture.h"
#include "engine/core/stack_trace.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "storage/debug_console_storage.h"

namespace debug {

namespace {

bool ShowsPanel(engine::LogLevel type) {
  return type == engine::LogLevel::Error || type == engine::LogLevel::Exception;
}

}  // namespace

void ErrorPanelView::BindView(std::string_view templateName) {
  auto button = [&](std::string_view name) -> engine::Button& {
    return engine::BindChildComponent<engine::Button>(Owner(), name, templateName);
  };
  _errorText = &engine::BindChildComponent<engine::UiText>(Owner(), "ErrorText", templateName);
  _buttons += button("ClosePanel").OnClick.Subscribe([this] { Close(); });
  _buttons += button("DownloadLog").OnClick.Subscribe([this] { OnDownloadLog.Raise(); });
  _buttons += button("DownloadAnalyticsLog").OnClick.Subscribe([this] { OnDownloadAnalytickLog.Raise(); });
  _buttons += button("HidePanelForSession").OnClick.Subscribe([this] { OnHidePanelButton.Raise(); });
}

void ErrorPanelView::SetError(const std::string& error, const std::string& stackTrace) {
  _errorText->SetText(error + stackTrace);
}

const std::string& ErrorPanelView::ErrorText() const { return _errorText->Text(); }

ErrorLogPanel::ErrorLogPanel(ErrorPanelView& view, IDebugConsoleLogController& debugConsoleLogController,
                             app::IFiberManager& fiberManager, storage::IDebugConsoleStorage& debugConsoleStorage)
    : _view(view),
      _debugConsoleLogController(debugConsoleLogController),
      _fiberManager(fiberManager),
      _debugConsoleStorage(debugConsoleStorage) {
  _listening += _view.OnDownloadLog.Subscribe([this] { _debugConsoleLogController.UploadDebugLog(); });
  _listening += _view.OnDownloadAnalytickLog.Subscribe([this] { _debugConsoleLogController.UploadAnalyticLog(); });
  _listening += _view.OnHidePanelButton.Subscribe([this] {
    _debugConsoleStorage.SetIsShowErrorPanel(true);
    _view.SetVisible(false);
  });
  // Only the messages that show the panel pay for describing their trace.
  _listening += engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
    HandleLog(line, ShowsPanel(level) ? engine::DescribeStack(engine::CaptureStack()) : std::string(), level);
  });
  _view.SetVisible(false);
}

void ErrorLogPanel::HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel type) {
  if (!ShowsPanel(type)) return;
  if (_debugConsoleStorage.IsShowErrorPanel()) return;
  _fiberManager.StartFiber(ShowError(text, stackTrace.substr(0, StackTraceLength)));
}

engine::Routine ErrorLogPanel::ShowError(std::string text, std::string stackTrace) {
  // A frame late, so an error raised while the interface is being built or torn down
  // does not touch it mid-change; the text follows once the panel is up. The canvases
  // lay themselves out inside a frame, never across one, so no rebuild is under way
  // when the routine goes on.
  co_await engine::NextFrame{};
  _view.SetVisible(true);
  co_await engine::NextFrame{};
  _view.SetError(text, stackTrace);
}

}  // namespace debug
