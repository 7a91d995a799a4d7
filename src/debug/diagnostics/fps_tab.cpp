/*
 * Shows memory use, frame rates per scene and scene switch durations on one console page. Three
 * controllers share FrameCounterTabView: one refreshes the memory boxes and announces the first
 * opening, one folds each frame-rate sample into the current scene's stored figures, and one
 * builds the switch rows at that first opening. The figures live in the storages and the rows only
 * display them, so a row can be made at any time from stored data. Rows come from the factory,
 * which creates them under a common root, and the controllers then move them to their place on the
 * page.
 */
#include "debug/diagnostics/fps_tab.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/scene_switching.h"
#include "debug/console/debug_console_gate.h"
#include "debug/diagnostics/frame_counter.h"
#include "engine/core/memory_stats.h"
#include "engine/ui/ui_text.h"
#include "storage/debug_console_storage.h"

namespace debug {

std::string LoadingTimeText(float seconds, const std::locale& locale) {
  char text[32];
  // One decimal is kept, so 3.14159 becomes "3.1", and under a locale with a decimal comma the
  // replacement below makes it "3,1".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
  std::string out = text;
  const char separator = std::use_facet<std::numpunct<char>>(locale).decimal_point();
  std::replace(out.begin(), out.end(), '.', separator);
  return out;
}

const std::locale& DeviceLocale() {
  // Built on the first call and kept, so a later change of the device's settings is not picked up.
  // std::locale("") asks for the locale the user's environment names.
  static const std::locale device = [] {
    try {
      return std::locale("");
    } catch (const std::runtime_error&) {
      // The environment names a locale this machine lacks.
      return std::locale::classic();
    }
  }();
  return device;
}

void FrameCounterTabView::BindView(std::string_view templateName) {
  _resetMinMaxValues = &Widget<DebugConsoleButtonView>("ResetMinMaxValues", templateName);
  _hideAllocatedMemory = &Widget<DebugConsoleButtonView>("HideAllocatedMemory", templateName);
  _usedMemoryTextBox = &Widget<DebugConsoleTextBoxView>("UsedMemory", templateName);
  _reservedMemoryTextBox = &Widget<DebugConsoleTextBoxView>("ReservedMemory", templateName);
  _sceneFPSViewRoot = &Child("SceneFPSRoot", templateName);
  _sceneLoadingTimeRoot = &Child("SceneLoadingTimeRoot", templateName);
}

void FrameCounterRowView::BindView(std::string_view templateName) {
  // One view class serves both kinds of row, so a template may carry only some of these parts. A
  // part that is absent, or has no UiText, stays out of the map.
  for (const char* part : {"Label", "Min", "Max", "Avg", "Last"})
    if (engine::GameObject* child = Owner().FindDeep(part))
      if (auto* text = child->GetComponent<engine::UiText>()) _texts[part] = text;
  // The label is the one part a row can't do without, so a template lacking it fails at binding
  // instead of giving rows nobody can tell apart.
  if (!_texts.count("Label"))
    throw engine::TemplateError(std::string(templateName), "Label",
                                "template '" + std::string(templateName) + "': missing child 'Label'");
}

void FrameCounterRowView::Set(const std::string& part, const std::string& text) {
  // A part the template doesn't have is skipped silently; Text gives an empty string for it.
  if (auto it = _texts.find(part); it != _texts.end()) it->second->SetText(text);
}

std::string FrameCounterRowView::Text(const std::string& part) const {
  auto it = _texts.find(part);
  return it == _texts.end() ? std::string() : it->second->Text();
}

FrameCounterUiFactory::FrameCounterUiFactory(engine::TemplateLibrary& templates, engine::GameObject& root,
                                             FrameCounterUiFactoryData data)
    : _templates(templates), _root(root), _data(std::move(data)) {}

IFrameCounterSceneFPSView& FrameCounterUiFactory::CreateSceneFPSView() {
  // The row starts out under the shared root; the caller moves it to the right list with
  // SetParent.
  return MakeDebugConsoleView<FrameCounterSceneFPSView>(_templates, _data.SceneFPSView, _root);
}

IFrameCounterLoadingTimeView& FrameCounterUiFactory::CreateSceneLoadingTimeView() {
  return MakeDebugConsoleView<FrameCounterSceneLoadingTimeView>(_templates, _data.SceneLoadingTimeView, _root);
}

// ---- the tab ----

FrameCounterTab::FrameCounterTab(FrameCounterTabView& view, IFrameCounterMemoryStorage& frameCounterMemoryStorage,
                                 storage::IDebugConsoleStorage& debugConsoleStorage)
    : _view(view), _frameCounterMemoryStorage(frameCounterMemoryStorage), _debugConsoleStorage(debugConsoleStorage) {}

void FrameCounterTab::SetVisible(bool visible) {
  // The flag is set before the event is raised, so a handler that shows the tab again can't raise
  // it a second time. The event also comes before the view is shown, so the rows built in response
  // are there when the page appears.
  if (visible && !_wasVisible) {
    _wasVisible = true;
    OnBecomeVisibleFirstTime.Raise();
  }
  _view.SetVisible(visible);
}

void FrameCounterTab::Initialize() {
  _listening += _view.HideAllocatedMemory().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    // The button keeps no state of its own: each press stores the opposite of the current flag.
    _debugConsoleStorage.SetIsShowMemoryPanel(!_debugConsoleStorage.IsShowMemoryPanel());
  });
}

void FrameCounterTab::CustomUpdate(float) {
  const engine::MemoryStatistics memory = engine::ReadMemoryStatistics();
  // There is no check for visibility, so the storage is updated on every call, even with the page
  // hidden. The raw byte counts go in first because the texts below are formatted from what the
  // storage holds.
  _frameCounterMemoryStorage.SetAllocatedMemory(memory.allocatedBytes);
  _frameCounterMemoryStorage.SetReservedMemory(memory.reservedBytes);
  // A box the tester is editing keeps what is typed.
  // Every frame, an edit under way too: the figures are shown, never taken.
  _view.UsedMemoryTextBox().SetText(_frameCounterMemoryStorage.GetFormattedAllocatedMemory());
  _view.ReservedMemoryTextBox().SetText(_frameCounterMemoryStorage.GetFormattedReservedMemory());
}

// ---- per-scene frame rates ----

FrameCounterTabSceneFrameRate::FrameCounterTabSceneFrameRate(FrameCounterTabView& view, IFrameCounterStorage& storage,
                                                             IFrameRateSampleGenerator& sampleGenerator,
                                                             IFrameCounterUiFactory& uiFactory,
                                                             app::IContextSwitcherController& contextSwitcherController)
    : _view(view),
      _storage(storage),
      _sampleGenerator(sampleGenerator),
      _uiFactory(uiFactory),
      _contextSwitcherController(contextSwitcherController) {
  // Samples are followed from construction on, while rows for figures recorded earlier wait for
  // Initialize.
  _listening += _sampleGenerator.OnSampleAvailable.Subscribe([this](float rate) { OnSample(rate); });
  _listening += _view.ResetMinMaxValues().OnClick.Subscribe([this](IDebugConsoleButtonView&) { OnReset(); });
}

void FrameCounterTabSceneFrameRate::Initialize() {
  for (app::ESceneType scene : _storage.RecordedSceneFrameRates()) {
    const auto data = _storage.GetSceneFrameRate(scene);
    // A scene with no samples yet gets no row here; OnSample creates it when the first one
    // arrives. `data` is dereferenced unchecked, so the storage must have an entry for each scene
    // it lists.
    if (data->AverageFrameRateSampleCount >= 1) Show(RowOf(scene), *data);
  }
}

void FrameCounterTabSceneFrameRate::OnSample(float frameRate) {
  const app::ESceneType scene = _contextSwitcherController.CurrentScene();
  auto data = _storage.GetSceneFrameRate(scene);
  // Zero stands for "no sample yet" in both limits; without that test the minimum would stay at 0
  // forever. Samples of 60, 30 and 45 leave a maximum of 60, a minimum of 30, a sum of 135 and a
  // count of 3, shown as an average of 45.
  if (data->MaxFrameRate == 0.0f || data->MaxFrameRate < frameRate) data->MaxFrameRate = frameRate;
  if (data->MinFrameRate == 0.0f || data->MinFrameRate > frameRate) data->MinFrameRate = frameRate;
  ++data->AverageFrameRateSampleCount;
  data->AverageFrameRateSumm += frameRate;
  _storage.SetSceneFrameRate(scene, data);
  Show(RowOf(scene), *data);
}

void FrameCounterTabSceneFrameRate::OnReset() {
  _storage.ResetFrameRate();
  // The rows stay and are set to "0" directly, because Show would leave the average blank at zero
  // samples. The next sample fills in the current scene's row again.
  for (auto& [_, row] : _sceneToFPSView) {
    row->SetMinFrameRate("0");
    row->SetMaxFrameRate("0");
    row->SetAvgFrameRate("0");
  }
}

IFrameCounterSceneFPSView& FrameCounterTabSceneFrameRate::RowOf(app::ESceneType scene) {
  // Each scene gets one row, made on first need and reused afterwards. The map holds plain
  // pointers, so the rows must live as long as this object uses them.
  if (auto it = _sceneToFPSView.find(scene); it != _sceneToFPSView.end()) return *it->second;
  IFrameCounterSceneFPSView& row = _uiFactory.CreateSceneFPSView();
  row.SetLabel(app::SceneTypeName(scene));
  row.SetParent(_view.SceneFSPViewRoot());
  _sceneToFPSView[scene] = &row;
  return row;
}

void FrameCounterTabSceneFrameRate::Show(IFrameCounterSceneFPSView& row, const SceneFrameRateData& data) {
  row.SetMaxFrameRate(FrameRateText(data.MaxFrameRate));
  row.SetMinFrameRate(FrameRateText(data.MinFrameRate));
  row.SetAvgFrameRate(
      data.AverageFrameRateSampleCount < 1
          ? std::string()
          : FrameRateText(data.AverageFrameRateSumm / static_cast<float>(data.AverageFrameRateSampleCount)));
}

// ---- switch durations ----

FrameCounterTabSceneLoadingTime::FrameCounterTabSceneLoadingTime(FrameCounterTabView& tabView,
                                                                 IFrameCounterTab& tabController,
                                                                 IFrameCounterUiFactory& uiFactory,
                                                                 IFrameCounterStorage& storage)
    : _tabView(tabView), _uiFactory(uiFactory), _storage(storage) {
  // Waiting for the first opening lets the rows include the switches recorded up to then. As the
  // event comes once, switches recorded later neither add rows nor change the ones shown.
  _firstTime = tabController.OnBecomeVisibleFirstTime.Subscribe([this] { Build(); });
}

void FrameCounterTabSceneLoadingTime::Build() {
  for (const auto& [from, to] : _storage.RecordedSceneLoadingTimes()) {
    IFrameCounterLoadingTimeView& row = _uiFactory.CreateSceneLoadingTimeView();
    row.SetParent(_tabView.SceneLoadingTimeRoot());
    const SceneLoadingTimeData data = _storage.GetSceneLoadingTime(from, to);
    row.SetLabel(std::string(app::SceneTypeName(from)) + "->" + app::SceneTypeName(to));
    const std::locale& locale = DeviceLocale();
    row.SetMinLoadingTime(LoadingTimeText(data.MinLoadingTime, locale));
    row.SetMaxLoadingTime(LoadingTimeText(data.MaxLoadingTime, locale));
    row.SetLastTime(LoadingTimeText(data.LastTime, locale));
    // The average comes ready-made from the storage, whereas the frame-rate rows work theirs out
    // from a sum and a count.
    row.SetAVGTime(LoadingTimeText(data.AvgLoadingTime, locale));
  }
}

}  // namespace debug
