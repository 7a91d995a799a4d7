/*
 * Shows rates and memory as four texts and turns a long press into a log upload. Samples arrive by
 * event and update the running bounds and three of the texts, while the memory text is rewritten
 * on every update from its storage. The view times the hold and raises OnPressed, which the panel
 * passes to the log controller. The view must be bound before the panel is initialized, because
 * the text setters use the bound pointers unchecked.
 */
#include "debug/diagnostics/frame_rate_panel.h"

#include "debug/diagnostics/frame_counter.h"
#include "debug/diagnostics/log_capture.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "storage/debug_console_storage.h"

namespace debug {

void FrameCounterPanelView::BindView(std::string_view templateName) {
  _currentText = &engine::BindChildComponent<engine::UiText>(Owner(), "Current", templateName);
  _minText = &engine::BindChildComponent<engine::UiText>(Owner(), "Min", templateName);
  _maxText = &engine::BindChildComponent<engine::UiText>(Owner(), "Max", templateName);
  _memoryText = &engine::BindChildComponent<engine::UiText>(Owner(), "Memory", templateName);
  Tint(_normalTextColor);
}

void FrameCounterPanelView::SetCurrentFrameRate(const std::string& text) { _currentText->SetText("FPS: " + text); }
void FrameCounterPanelView::SetMinFrameRate(const std::string& text) { _minText->SetText("min: " + text); }
void FrameCounterPanelView::SetMaxFrameRate(const std::string& text) { _maxText->SetText("max: " + text); }
void FrameCounterPanelView::SetMemory(const std::string& text) { _memoryText->SetText("M: " + text); }
// Switches the text's own object, so the other three lines stay as they are.
void FrameCounterPanelView::SetVisibleMemoryPanel(bool visible) { _memoryText->Owner().SetActive(visible); }
const std::string& FrameCounterPanelView::CurrentText() const { return _currentText->Text(); }
const std::string& FrameCounterPanelView::MinText() const { return _minText->Text(); }
const std::string& FrameCounterPanelView::MaxText() const { return _maxText->Text(); }
const std::string& FrameCounterPanelView::MemoryText() const { return _memoryText->Text(); }
bool FrameCounterPanelView::IsMemoryShown() const { return _memoryText->Owner().ActiveSelf(); }

// Repaints at once in the colour that fits the current press state, so a change during a hold
// shows the new pressed colour.
void FrameCounterPanelView::SetColors(engine::Color normal, engine::Color pressed) {
  _normalTextColor = normal;
  _pressedTextColor = pressed;
  Tint(_isPressed ? _pressedTextColor : _normalTextColor);
}

void FrameCounterPanelView::OnPointerDown(engine::PointerEventData&) {
  _isPressed = true;
  Tint(_pressedTextColor);
}

void FrameCounterPanelView::OnPointerUp(engine::PointerEventData&) { Release(); }

void FrameCounterPanelView::Update(float deltaTime) {
  if (!_isPressed) return;
  _timer += deltaTime;
  // The limit must be exceeded, not just reached: with steps of 0.5 s the tenth brings the timer
  // to 5.0 and nothing happens, and the eleventh raises the event.
  if (_timer > PressedClickSecond) {
    // One hold, one file: the finger must lift and press again for another.
    Release();
    // Raised after the release, so listeners find the timer at zero and the normal colour back.
    OnPressed.Raise();
  }
}

// Shared by a lifted finger and a completed hold. The lift that follows a completed hold merely
// repeats the reset, and a hold broken off early starts again from zero.
void FrameCounterPanelView::Release() {
  _isPressed = false;
  _timer = 0.0f;
  Tint(_normalTextColor);
}

void FrameCounterPanelView::Tint(engine::Color color) {
  // Before BindView the pointers are null and skipped, so colours may be set earlier; BindView
  // then paints the texts with the stored normal colour.
  for (engine::UiText* text : {_currentText, _minText, _maxText, _memoryText})
    if (text) text->SetColor(color);
}

// Only keeps references, so all six objects must outlive the panel; it hears nothing until
// Initialize.
FrameCounterPanel::FrameCounterPanel(FrameCounterPanelView& view, IFrameCounterStorage& frameCounterStorage,
                                     IFrameRateSampleGenerator& sampleGenerator,
                                     IDebugConsoleLogController& logController,
                                     IFrameCounterMemoryStorage& frameCounterMemoryStorage,
                                     storage::IDebugConsoleStorage& debugConsoleStorage)
    : _view(view),
      _frameCounterStorage(frameCounterStorage),
      _sampleGenerator(sampleGenerator),
      _analyticDebugLogController(logController),
      _frameCounterMemoryStorage(frameCounterMemoryStorage),
      _debugConsoleStorage(debugConsoleStorage) {}

void FrameCounterPanel::Initialize() {
  // The event subscribed to below reports later changes only, so the stored setting is applied
  // here first.
  _view.SetVisibleMemoryPanel(_debugConsoleStorage.IsShowMemoryPanel());
  _listening += _view.OnPressed.Subscribe([this] { _analyticDebugLogController.UploadDebugLog(); });
  _listening += _sampleGenerator.OnSampleAvailable.Subscribe([this](float rate) { OnSample(rate); });
  _listening += _debugConsoleStorage.OnShowMemoryChange.Subscribe(
      [this] { _view.SetVisibleMemoryPanel(_debugConsoleStorage.IsShowMemoryPanel()); });
  // Clears the bounds but not the texts, which keep their old figures until the next sample
  // arrives.
  _listening += _frameCounterStorage.OnResetFrameRate.Subscribe([this] {
    _minFrameRate = 0.0f;
    _maxFrameRate = 0.0f;
  });
}

void FrameCounterPanel::CustomUpdate(float) {
  _view.SetMemory(_frameCounterMemoryStorage.GetFormattedAllocatedMemory());
}

void FrameCounterPanel::OnSample(float frameRate) {
  // Zero means no bound yet, so the first sample after the start or a reset sets both. Samples of
  // 50, 40 and 60 leave a minimum of 40 and a maximum of 60.
  if (_minFrameRate == 0.0f || _minFrameRate > frameRate) _minFrameRate = frameRate;
  if (_maxFrameRate == 0.0f || _maxFrameRate < frameRate) _maxFrameRate = frameRate;
  // A sample of 0 shows as 0 here, where the FPS tab leaves it empty.
  auto text = [](float rate) { return rate <= 0.0f ? std::string("0") : FrameRateText(rate); };
  _view.SetCurrentFrameRate(text(frameRate));
  _view.SetMinFrameRate(text(_minFrameRate));
  _view.SetMaxFrameRate(text(_maxFrameRate));
}

}  // namespace debug
