#pragma once
// The on-screen performance monitor of debug runs and the "Gauge" tab that drives it.
// The monitor draws a frame-rate module and a memory module, each in one of five display
// states; its panel is made once for the whole run (project scope), over every scene.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"

namespace engine {
class CanvasGroup;
class ITimeSource;
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

namespace debug {

// FULL: figures and a graph; TEXT: the figures; BASIC: the main figure alone;
// BACKGROUND: the module's empty backdrop; OFF: nothing.
enum class EModuleState : std::int32_t { FULL = 0, TEXT = 1, BASIC = 2, BACKGROUND = 3, OFF = 4 };
enum class EMonitorModule : std::int32_t { FrameRate = 0, Memory = 1 };

const char* ModuleStateName(EModuleState state);

class IPerformanceMonitor {
 public:
  virtual ~IPerformanceMonitor() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetModuleState(EMonitorModule module, EModuleState state) = 0;
  virtual EModuleState ModuleState(EMonitorModule module) const = 0;
};

// Each module is a child ("FrameRate", "Memory") with "Background", "Text", "Basic" and a
// "Graph" of bars made here. The frame rate is averaged over half a second of real
// time; the memory is the heap in use.
class PerformanceMonitor : public engine::Behaviour, public IPerformanceMonitor {
 public:
  static constexpr int GraphBars = 40;
  static constexpr float UpdatePeriod = 0.5f;

  void BindView(std::string_view templateName);
  // Where the real frame time comes from; without it, the game's.
  void SetTimeSource(const engine::ITimeSource* time) { _time = time; }
  void Enable() override { Owner().SetActive(true); }
  void Disable() override { Owner().SetActive(false); }
  bool IsEnabled() const override { return Owner().ActiveSelf(); }
  void SetModuleState(EMonitorModule module, EModuleState state) override;
  EModuleState ModuleState(EMonitorModule module) const override;
  void Update(float deltaTime) override;
  // The figures as the texts show them.
  const std::string& FrameRateText() const;
  const std::string& MemoryText() const;

 private:
  struct Module {
    EModuleState state = EModuleState::FULL;
    engine::GameObject* background = nullptr;
    engine::UiText* text = nullptr;
    engine::UiText* basic = nullptr;
    engine::GameObject* graph = nullptr;
    std::vector<engine::RectTransform*> bars;
    std::vector<float> history;
  };
  void BindModule(Module& module, std::string_view name, std::string_view templateName, engine::Color barColor);
  void Apply(Module& module);
  void Push(Module& module, float value, float max);
  Module& ModuleOf(EMonitorModule module) { return _modules[static_cast<std::size_t>(module)]; }

  std::array<Module, 2> _modules;
  const engine::ITimeSource* _time = nullptr;
  float _window = 0.0f;
  int _frames = 0;
};

class IGaugePanelController {
 public:
  virtual ~IGaugePanelController() = default;
  // Whether the monitor's panel takes touches.
  virtual void SetActivePanel(bool active) = 0;
};

// The root of the monitor's panel: its CanvasGroup decides whether it takes touches.
class GaugePanelView : public engine::Component {
 public:
  void BindView(std::string_view templateName);
  void Activate(bool active);
  bool IsActive() const;
  PerformanceMonitor& Monitor() const { return *_monitor; }

 private:
  engine::CanvasGroup* _graphicRaycaster = nullptr;
  PerformanceMonitor* _monitor = nullptr;
};

class GaugePanelController : public IGaugePanelController {
 public:
  explicit GaugePanelController(GaugePanelView& view) : _view(view) {}
  void SetActivePanel(bool active) override { _view.Activate(active); }

 private:
  GaugePanelView& _view;
};

// A part of the monitor's panel the tester may drag about (when the template allows).
class GaugeConsoleDraggableView : public engine::Component,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
 public:
  void SetDragEnabled(bool enabled) { _isDragEnabled = enabled; }
  void SetPosition(float x, float y);
  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  bool _isDragEnabled = false;
  bool _isDragBegined = false;
  engine::RectTransform* _rectTransform = nullptr;
};

// A drop-down "ModeVariants" and buttons "ApplyMode", "TurnOnGauge", "TurnOffGauge".
class GaugeDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleDropDownView& ModeVariantsDropDown() const { return *_modeVariants; }
  IDebugConsoleButtonView& ApplyModeButton() const { return *_applyMode; }
  IDebugConsoleButtonView& TurnOnGaugeButton() const { return *_turnOn; }
  IDebugConsoleButtonView& TurnOffGaugeButton() const { return *_turnOff; }

 private:
  IDebugConsoleDropDownView* _modeVariants = nullptr;
  IDebugConsoleButtonView* _applyMode = nullptr;
  IDebugConsoleButtonView* _turnOn = nullptr;
  IDebugConsoleButtonView* _turnOff = nullptr;
};

// Only the apply button acts on the chosen state; the on and off buttons keep the
// modules' states. The monitor keeps its state when the scene's tab goes.
class GaugeDebugConsoleTab : public AbstractDebugConsoleTab,
                             public app::ICommonInitializable,
                             public engine::IDisposable {
 public:
  GaugeDebugConsoleTab(GaugeDebugConsoleTabView& view, IGaugePanelController& panelController,
                       IPerformanceMonitor& monitor);
  std::string Name() const override { return "Gauge"; }
  void Initialize() override;
  void Dispose() override { _buttons.Clear(); }

 private:
  void EnableGauge();
  void DisableGauge();
  void OnApplyControlTypeButtonClick();
  // OFF switches the monitor off, any other state on.
  void CheckSelectedMode(EModuleState state);
  // The frame-rate and memory modules take the state; audio and advanced keep theirs.
  void ApplySelectedMode(EModuleState state);

  GaugeDebugConsoleTabView& _view;
  IGaugePanelController& _panelController;
  IPerformanceMonitor& _monitor;
  engine::SubscriptionBag _buttons;
};

}  // namespace debug
