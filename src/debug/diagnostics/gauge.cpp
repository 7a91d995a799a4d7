/*
 * Shows frame rate and heap use as text and bar graphs, with a console tab that chooses how much
 * of them is visible. PerformanceMonitor::Update counts frames until half a second has gathered,
 * then writes the texts and pushes both values into per-module histories that set the bar heights.
 * A module's state only switches its child objects on or off, so an enabled monitor goes on
 * collecting for parts that are hidden. BindView has to run first, because the widget pointers
 * start as null and are used unchecked. The tab reaches touches through the panel controller and
 * display through the monitor interface.
 */
#include "debug/diagnostics/gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/memory_stats.h"
#include "engine/scene/template_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace debug {

namespace {

// Same order as the enum's values, because the tab casts a drop-down index straight to a state:
// index 2 is BASIC in both.
constexpr EModuleState kStates[] = {EModuleState::FULL, EModuleState::TEXT, EModuleState::BASIC,
                                    EModuleState::BACKGROUND, EModuleState::OFF};
// The graph's top: rates above 60 and heaps above 1 GB fill the bar.
constexpr float kGraphRate = 60.0f;
constexpr float kGraphMegabytes = 1000.0f;

}  // namespace

const char* ModuleStateName(EModuleState state) {
  switch (state) {
    case EModuleState::FULL: return "FULL";
    case EModuleState::TEXT: return "TEXT";
    case EModuleState::BASIC: return "BASIC";
    case EModuleState::BACKGROUND: return "BACKGROUND";
    case EModuleState::OFF: return "OFF";
  }
  // Reached only by a number cast to the enum that matches none of its names.
  return "OFF";
}

// ---- the monitor ----

void PerformanceMonitor::BindView(std::string_view templateName) {
  BindModule(ModuleOf(EMonitorModule::FrameRate), "FrameRate", templateName, {0x9B, 0xE3, 0xC5, 0xFF});
  BindModule(ModuleOf(EMonitorModule::Memory), "Memory", templateName, {0xFF, 0xD1, 0x66, 0xFF});
}

// Finds children by paths such as "FrameRate/Text" and builds the graph's bars. To be run once per
// module, since each run adds another 40 bars.
void PerformanceMonitor::BindModule(Module& module, std::string_view name, std::string_view templateName,
                                    engine::Color barColor) {
  const std::string prefix = std::string(name) + "/";
  module.background = &engine::BindChild(Owner(), prefix + "Background", templateName);
  module.text = &engine::BindChildComponent<engine::UiText>(Owner(), prefix + "Text", templateName);
  module.basic = &engine::BindChildComponent<engine::UiText>(Owner(), prefix + "Basic", templateName);
  module.graph = &engine::BindChild(Owner(), prefix + "Graph", templateName);
  // Anchors are fractions of the graph's width, so each of the 40 bars gets 0.025 of it: bar 3
  // spans 0.075 to 0.1.
  const float width = 1.0f / static_cast<float>(GraphBars);
  for (int i = 0; i < GraphBars; ++i) {
    engine::GameObject& bar = module.graph->CreateChild("Bar");
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({width * static_cast<float>(i), 0.0f});
    rect.SetAnchorMax({width * static_cast<float>(i + 1), 0.0f});
    // With the pivot on the lower edge and both anchors at height 0, a bar grows upwards as its
    // size increases.
    rect.SetPivot({0.5f, 0.0f});
    // The negative width keeps a gap of two units between neighbours; Push has to repeat it
    // whenever it sets a height.
    rect.SetSizeDelta({-2.0f, 0.0f});
    auto& image = bar.AddComponent<engine::UiImage>();
    image.SetColor(barColor);
    image.SetRaycastTarget(false);
    // Stored from left to right, the order Push relies on.
    module.bars.push_back(&rect);
  }
  // Brings the children's visibility into line with the module's state, FULL by default, whatever
  // the template had set.
  Apply(module);
}

void PerformanceMonitor::SetModuleState(EMonitorModule module, EModuleState state) {
  Module& m = ModuleOf(module);
  m.state = state;
  Apply(m);
}

// The enum's value is the index into the two modules. ModuleOf is not const and cannot be used
// here.
EModuleState PerformanceMonitor::ModuleState(EMonitorModule module) const {
  return _modules[static_cast<std::size_t>(module)].state;
}

const std::string& PerformanceMonitor::FrameRateText() const { return _modules[0].text->Text(); }
const std::string& PerformanceMonitor::MemoryText() const { return _modules[1].text->Text(); }

// FULL shows backdrop, text and graph; TEXT drops the graph; BASIC swaps the text for the short
// figure; BACKGROUND leaves the backdrop alone. The long and short texts are never active
// together.
void PerformanceMonitor::Apply(Module& module) {
  const EModuleState s = module.state;
  module.background->SetActive(s != EModuleState::OFF);
  module.text->Owner().SetActive(s == EModuleState::FULL || s == EModuleState::TEXT);
  module.basic->Owner().SetActive(s == EModuleState::BASIC);
  module.graph->SetActive(s == EModuleState::FULL);
}

// Adds one sample and redraws the whole graph, newest at the right. With three samples the offset
// is 37, so bars 0 to 36 are flat and 37 to 39 show the history.
void PerformanceMonitor::Push(Module& module, float value, float max) {
  module.history.push_back(value);
  // One sample comes in per call, so dropping one is enough to stay within 40.
  if (module.history.size() > static_cast<std::size_t>(GraphBars)) module.history.erase(module.history.begin());
  // Read on each push, so the bars follow a graph whose size has changed.
  const float height = module.graph->GetComponent<engine::RectTransform>()->GetRect().height;
  const std::size_t offset = static_cast<std::size_t>(GraphBars) - module.history.size();
  for (std::size_t i = 0; i < module.bars.size(); ++i) {
    // The test comes first because i - offset is unsigned and would wrap around for the flat bars.
    const float v = i < offset ? 0.0f : module.history[i - offset];
    // A rate of 30 against a top of 60 gives half the height; 90 is cut to the full height.
    module.bars[i]->SetSizeDelta({-2.0f, height * std::clamp(v / max, 0.0f, 1.0f)});
  }
}

void PerformanceMonitor::Update(float deltaTime) {
  // Real time: a slowed or sped-up game still shows what the machine draws.
  _window += _time ? _time->UnscaledDeltaTime() : deltaTime;
  ++_frames;
  if (_window < UpdatePeriod) return;
  // The window is at least half a second and at least one frame was counted, so neither this
  // division nor 1000 / rate divides by zero. 31 frames in 0.52 s give 59.6, shown as "FPS 60" and
  // "17 ms".
  const float rate = static_cast<float>(_frames) / _window;
  // Starting from zero loses nothing, since the rate was divided by the real length of the window,
  // overshoot included.
  _window = 0.0f;
  _frames = 0;
  const auto memory = engine::ReadMemoryStatistics();
  // Decimal megabytes, in line with the graph's top: 250,000,000 bytes read "250 MB" and fill a
  // quarter of it.
  const float megabytes = static_cast<float>(memory.allocatedBytes) / 1000000.0f;
  const float reserved = static_cast<float>(memory.reservedBytes) / 1000000.0f;

  Module& fps = ModuleOf(EMonitorModule::FrameRate);
  const std::string rateText = std::to_string(static_cast<int>(std::lround(rate)));
  fps.text->SetText("FPS " + rateText + "   " + std::to_string(static_cast<int>(std::lround(1000.0f / rate))) + " ms");
  fps.basic->SetText(rateText);
  Push(fps, rate, kGraphRate);

  Module& mem = ModuleOf(EMonitorModule::Memory);
  const std::string inUse = std::to_string(static_cast<int>(std::lround(megabytes)));
  mem.text->SetText("MEM " + inUse + " / " + std::to_string(static_cast<int>(std::lround(reserved))) + " MB");
  mem.basic->SetText(inUse + " MB");
  // The graph follows the heap in use; the reserved size appears in the long text only.
  Push(mem, megabytes, kGraphMegabytes);
}

// ---- its panel ----

void GaugePanelView::BindView(std::string_view templateName) {
  // The group must sit on the root itself. Failing here keeps Activate and IsActive from meeting a
  // null pointer later.
  _graphicRaycaster = Owner().GetComponent<engine::CanvasGroup>();
  if (!_graphicRaycaster)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the root lacks its CanvasGroup");
  _monitor = &engine::BindChildComponent<PerformanceMonitor>(Owner(), "Monitor", templateName);
  _monitor->BindView(templateName);
}

// Changes only whether the panel takes touches; showing and hiding is the monitor's own Enable and
// Disable.
void GaugePanelView::Activate(bool active) { _graphicRaycaster->SetBlocksRaycasts(active); }
bool GaugePanelView::IsActive() const { return _graphicRaycaster->BlocksRaycasts(); }

void GaugeConsoleDraggableView::Awake() { _rectTransform = Owner().GetComponent<engine::RectTransform>(); }

void GaugeConsoleDraggableView::SetPosition(float x, float y) {
  // Without a RectTransform on the owner, or before Awake, moving does nothing.
  if (_rectTransform) _rectTransform->SetAnchoredPosition({x, y});
}

void GaugeConsoleDraggableView::OnBeginDrag(engine::PointerEventData&) {
  if (!_isDragEnabled) return;
  if (!_isDragBegined) _isDragBegined = true;
}

void GaugeConsoleDraggableView::OnDrag(engine::PointerEventData& event) {
  // Both flags are needed, so switching dragging off in the middle of a drag stops the movement at
  // once.
  if (!_isDragEnabled || !_isDragBegined) return;
  SetPosition(event.position.x, event.position.y);
}

void GaugeConsoleDraggableView::OnEndDrag(engine::PointerEventData&) {
  if (!_isDragEnabled) return;
  _isDragBegined = false;
}

// ---- the tab ----

void GaugeDebugConsoleTabView::BindView(std::string_view templateName) {
  _modeVariants = &Widget<DebugConsoleDropDownView>("ModeVariants", templateName);
  _applyMode = &Widget<DebugConsoleButtonView>("ApplyMode", templateName);
  _turnOn = &Widget<DebugConsoleButtonView>("TurnOnGauge", templateName);
  _turnOff = &Widget<DebugConsoleButtonView>("TurnOffGauge", templateName);
}

GaugeDebugConsoleTab::GaugeDebugConsoleTab(GaugeDebugConsoleTabView& view, IGaugePanelController& panelController,
                                           IPerformanceMonitor& monitor)
    : AbstractDebugConsoleTab(view), _view(view), _panelController(panelController), _monitor(monitor) {}

// Fills the drop-down and connects the buttons, so the view must be bound by now. The monitor is
// left as it is until a button is pressed.
void GaugeDebugConsoleTab::Initialize() {
  std::vector<std::string> names;
  for (EModuleState state : kStates) names.emplace_back(ModuleStateName(state));
  _view.ModeVariantsDropDown().SetItems(names);
  _view.ModeVariantsDropDown().SetSelectedItem(0);
  // The handlers capture this, so Dispose has to clear the bag before the tab is destroyed.
  _buttons +=
      _view.ApplyModeButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { OnApplyControlTypeButtonClick(); });
  _buttons += _view.TurnOnGaugeButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { EnableGauge(); });
  _buttons += _view.TurnOffGaugeButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { DisableGauge(); });
}

void GaugeDebugConsoleTab::EnableGauge() {
  _panelController.SetActivePanel(true);
  _monitor.Enable();
}

void GaugeDebugConsoleTab::DisableGauge() {
  _panelController.SetActivePanel(false);
  _monitor.Disable();
}

void GaugeDebugConsoleTab::OnApplyControlTypeButtonClick() {
  const int selected = _view.ModeVariantsDropDown().SelectedItem();
  // An index outside the list is pulled to the nearest state: -1 becomes FULL, 7 becomes OFF.
  const auto state = static_cast<EModuleState>(std::clamp(selected, 0, 4));
  CheckSelectedMode(state);
  ApplySelectedMode(state);
}

void GaugeDebugConsoleTab::CheckSelectedMode(EModuleState state) {
  if (state == EModuleState::OFF)
    DisableGauge();
  else
    EnableGauge();
}

// Applying OFF also stores OFF in both modules, so the turn-on button alone brings back no
// figures; another state has to be applied.
void GaugeDebugConsoleTab::ApplySelectedMode(EModuleState state) {
  _monitor.SetModuleState(EMonitorModule::FrameRate, state);
  _monitor.SetModuleState(EMonitorModule::Memory, state);
}

}  // namespace debug
