#pragma once
// A small panel over the game in debug runs: the current frame rate, the lowest and
// highest since the scene started or the last reset, and, when switched on, the memory
// in use. Holding a finger on it for five seconds of game time writes the captured log
// into a file.

#include <string>
#include <string_view>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

namespace engine {
class UiText;
}
namespace storage {
class IDebugConsoleStorage;
}

namespace debug {

class IDebugConsoleLogController;
class IFrameCounterMemoryStorage;
class IFrameCounterStorage;
class IFrameRateSampleGenerator;

// Texts "Current", "Min", "Max", "Memory"; the root takes the touches.
class FrameCounterPanelView : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
 public:
  static constexpr float PressedClickSecond = 5.0f;
  static constexpr engine::Color DefaultNormalTextColor{0xFF, 0xFF, 0xFF, 0xFF};
  static constexpr engine::Color DefaultPressedTextColor{0xFF, 0x00, 0x00, 0xFF};
  engine::Event<> OnPressed;

  void BindView(std::string_view templateName);
  void SetCurrentFrameRate(const std::string& text);
  void SetMinFrameRate(const std::string& text);
  void SetMaxFrameRate(const std::string& text);
  void SetMemory(const std::string& text);
  void SetVisibleMemoryPanel(bool visible);
  void SetVisible(bool visible) { Owner().SetActive(visible); }
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void Detach() { Owner().SetParent(nullptr, true); }
  void SetColors(engine::Color normal, engine::Color pressed);

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  // The hold counts game time: the game's time scale speeds or stops it.
  void Update(float deltaTime) override;

  const std::string& CurrentText() const;
  const std::string& MinText() const;
  const std::string& MaxText() const;
  const std::string& MemoryText() const;
  bool IsMemoryShown() const;

 private:
  void Release();
  void Tint(engine::Color color);

  engine::UiText* _currentText = nullptr;
  engine::UiText* _minText = nullptr;
  engine::UiText* _maxText = nullptr;
  engine::UiText* _memoryText = nullptr;
  engine::Color _normalTextColor = DefaultNormalTextColor;
  engine::Color _pressedTextColor = DefaultPressedTextColor;
  bool _isPressed = false;
  float _timer = 0.0f;
};

class FrameCounterPanel : public IDebugConsoleAttachableUiElement,
                          public IDebugConsoleHidableUiElement,
                          public app::IUpdatable,
                          public app::ICommonInitializable,
                          public engine::IDisposable {
 public:
  FrameCounterPanel(FrameCounterPanelView& view, IFrameCounterStorage& frameCounterStorage,
                    IFrameRateSampleGenerator& sampleGenerator, IDebugConsoleLogController& logController,
                    IFrameCounterMemoryStorage& frameCounterMemoryStorage,
                    storage::IDebugConsoleStorage& debugConsoleStorage);
  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  void SetParent(engine::GameObject& parent) override { _view.SetParent(parent); }
  void Detach() override { _view.Detach(); }
  void Hide() override { _view.SetVisible(false); }
  void Dispose() override { _listening.Clear(); }

 private:
  void OnSample(float frameRate);

  FrameCounterPanelView& _view;
  IFrameCounterStorage& _frameCounterStorage;
  IFrameRateSampleGenerator& _sampleGenerator;
  IDebugConsoleLogController& _analyticDebugLogController;
  IFrameCounterMemoryStorage& _frameCounterMemoryStorage;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  float _minFrameRate = 0.0f;
  float _maxFrameRate = 0.0f;
  engine::SubscriptionBag _listening;
};

}  // namespace debug
