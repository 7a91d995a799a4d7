#pragma once
// The "FPS" tab: for the whole run, the frame rate reached in each scene (lowest,
// highest, average) and the length of each kind of scene switch, with the memory in
// use; a reset of the frame rates and the switch of the frame-rate panel's memory line.
// Three pieces share the page: the tab itself with the memory figures, the per-scene
// rows and the per-switch rows, the rows made by the tab's factory.

#include <locale>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_type.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace app {
class IContextSwitcherController;
}
namespace engine {
class UiText;
}
namespace storage {
class IDebugConsoleStorage;
}

namespace debug {

class IFrameCounterMemoryStorage;
class IFrameCounterStorage;
class IFrameRateSampleGenerator;
class SceneFrameRateData;

// Buttons "ResetMinMaxValues" and "HideAllocatedMemory", text boxes "UsedMemory" and
// "ReservedMemory", and the row lists "SceneFPSRoot" and "SceneLoadingTimeRoot".
class FrameCounterTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleButtonView& ResetMinMaxValues() const { return *_resetMinMaxValues; }
  IDebugConsoleButtonView& HideAllocatedMemory() const { return *_hideAllocatedMemory; }
  IDebugConsoleTextBoxView& UsedMemoryTextBox() const { return *_usedMemoryTextBox; }
  IDebugConsoleTextBoxView& ReservedMemoryTextBox() const { return *_reservedMemoryTextBox; }
  engine::GameObject& SceneFSPViewRoot() const { return *_sceneFPSViewRoot; }
  engine::GameObject& SceneLoadingTimeRoot() const { return *_sceneLoadingTimeRoot; }

 private:
  IDebugConsoleButtonView* _resetMinMaxValues = nullptr;
  IDebugConsoleButtonView* _hideAllocatedMemory = nullptr;
  IDebugConsoleTextBoxView* _usedMemoryTextBox = nullptr;
  IDebugConsoleTextBoxView* _reservedMemoryTextBox = nullptr;
  engine::GameObject* _sceneFPSViewRoot = nullptr;
  engine::GameObject* _sceneLoadingTimeRoot = nullptr;
};

class IFrameCounterSceneFPSView {
 public:
  virtual ~IFrameCounterSceneFPSView() = default;
  virtual void SetAvgFrameRate(const std::string& text) = 0;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetMaxFrameRate(const std::string& text) = 0;
  virtual void SetMinFrameRate(const std::string& text) = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
};

class IFrameCounterLoadingTimeView {
 public:
  virtual ~IFrameCounterLoadingTimeView() = default;
  virtual void SetLabel(const std::string& text) = 0;
  virtual void SetMaxLoadingTime(const std::string& text) = 0;
  virtual void SetMinLoadingTime(const std::string& text) = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetLastTime(const std::string& text) = 0;
  virtual void SetAVGTime(const std::string& text) = 0;
};

// A row of texts "Label", "Min", "Max", "Avg" (and "Last" for a switch), each set as given.
class FrameCounterRowView : public engine::Component,
                            public IFrameCounterSceneFPSView,
                            public IFrameCounterLoadingTimeView {
 public:
  void BindView(std::string_view templateName);
  void SetLabel(const std::string& text) override { Set("Label", text); }
  void SetMinFrameRate(const std::string& text) override { Set("Min", text); }
  void SetMaxFrameRate(const std::string& text) override { Set("Max", text); }
  void SetAvgFrameRate(const std::string& text) override { Set("Avg", text); }
  void SetMinLoadingTime(const std::string& text) override { Set("Min", text); }
  void SetMaxLoadingTime(const std::string& text) override { Set("Max", text); }
  void SetLastTime(const std::string& text) override { Set("Last", text); }
  void SetAVGTime(const std::string& text) override { Set("Avg", text); }
  void SetParent(engine::GameObject& parent) override { Owner().SetParent(&parent, false); }
  // The text of a part ("Min"); empty when the row has no such part.
  std::string Text(const std::string& part) const;

 private:
  void Set(const std::string& part, const std::string& text);
  std::map<std::string, engine::UiText*> _texts;
};

// A scene's frame-rate row and a switch's loading-time row.
class FrameCounterSceneFPSView final : public FrameCounterRowView {};
class FrameCounterSceneLoadingTimeView final : public FrameCounterRowView {};

class IFrameCounterUiFactory {
 public:
  virtual ~IFrameCounterUiFactory() = default;
  virtual IFrameCounterSceneFPSView& CreateSceneFPSView() = 0;
  virtual IFrameCounterLoadingTimeView& CreateSceneLoadingTimeView() = 0;
};

struct FrameCounterUiFactoryData {
  std::string SceneFPSView = "debug/fps_scene_row";
  std::string SceneLoadingTimeView = "debug/fps_switch_row";
};

class FrameCounterUiFactory : public IFrameCounterUiFactory {
 public:
  FrameCounterUiFactory(engine::TemplateLibrary& templates, engine::GameObject& root, FrameCounterUiFactoryData data);
  IFrameCounterSceneFPSView& CreateSceneFPSView() override;
  IFrameCounterLoadingTimeView& CreateSceneLoadingTimeView() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  FrameCounterUiFactoryData _data;
};

class IFrameCounterTab {
 public:
  virtual ~IFrameCounterTab() = default;
  engine::Event<> OnBecomeVisibleFirstTime;
};

// Fills the memory storage every frame, shown or not: the panel reads it from there.
class FrameCounterTab : public IDebugConsoleTab,
                        public IFrameCounterTab,
                        public app::IUpdatable,
                        public app::ICommonInitializable,
                        public engine::IDisposable {
 public:
  FrameCounterTab(FrameCounterTabView& view, IFrameCounterMemoryStorage& frameCounterMemoryStorage,
                  storage::IDebugConsoleStorage& debugConsoleStorage);
  std::string Name() const override { return "FPS"; }
  void SetVisible(bool visible) override;
  void SetParent(engine::GameObject& parent) override { _view.SetParent(parent); }
  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _listening.Clear(); }

 private:
  FrameCounterTabView& _view;
  IFrameCounterMemoryStorage& _frameCounterMemoryStorage;
  storage::IDebugConsoleStorage& _debugConsoleStorage;
  bool _wasVisible = false;
  engine::SubscriptionBag _listening;
};

class FrameCounterTabSceneFrameRate : public app::ICommonInitializable, public engine::IDisposable {
 public:
  FrameCounterTabSceneFrameRate(FrameCounterTabView& view, IFrameCounterStorage& storage,
                                IFrameRateSampleGenerator& sampleGenerator, IFrameCounterUiFactory& uiFactory,
                                app::IContextSwitcherController& contextSwitcherController);
  void Initialize() override;
  void Dispose() override { _listening.Clear(); }

 private:
  void OnSample(float frameRate);
  void OnReset();
  IFrameCounterSceneFPSView& RowOf(app::ESceneType scene);
  static void Show(IFrameCounterSceneFPSView& row, const SceneFrameRateData& data);

  FrameCounterTabView& _view;
  IFrameCounterStorage& _storage;
  IFrameRateSampleGenerator& _sampleGenerator;
  IFrameCounterUiFactory& _uiFactory;
  app::IContextSwitcherController& _contextSwitcherController;
  std::map<app::ESceneType, IFrameCounterSceneFPSView*> _sceneToFPSView;
  engine::SubscriptionBag _listening;
};

// Built once, when the tester first opens the tab in this scene.
class FrameCounterTabSceneLoadingTime : public engine::IDisposable {
 public:
  FrameCounterTabSceneLoadingTime(FrameCounterTabView& tabView, IFrameCounterTab& tabController,
                                  IFrameCounterUiFactory& uiFactory, IFrameCounterStorage& storage);
  void Dispose() override { _firstTime.Reset(); }

 private:
  void Build();

  FrameCounterTabView& _tabView;
  IFrameCounterUiFactory& _uiFactory;
  IFrameCounterStorage& _storage;
  engine::Subscription _firstTime;
};

// Seconds with one decimal and the locale's decimal separator, no grouping: 2.34 gives
// "2.3", or "2,3" where the separator is a comma.
std::string LoadingTimeText(float seconds, const std::locale& locale);
// The device's locale, as its environment names it; the classic one when that names none
// this machine has.
const std::locale& DeviceLocale();

}  // namespace debug
