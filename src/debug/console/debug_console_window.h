#pragma once
// The console window with its navigation buttons and tab area, the floating button that
// opens it, the canvas that carries every console element, the camera block while the
// window is open and the once-per-run "Tester" report.

#include <map>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "app/input_blockers.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace contracts {
class IAnalyticsMediator;
}
namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class CanvasView;
class ICanvasFactory;
}  // namespace ui

namespace debug {

class IDebugConsoleWindow {
 public:
  virtual ~IDebugConsoleWindow() = default;
  virtual void ToggleVisibility() = 0;
  virtual bool IsVisible() const = 0;
};

// Blocks the home camera exactly while the window is open.
class IDebugConsoleInputRules {
 public:
  virtual ~IDebugConsoleInputRules() = default;
  virtual void ChangeVisibleDebugConsole(bool isVisible) = 0;
};

class DebugConsoleInputRules : public IDebugConsoleInputRules, public app::ICameraBlocker {
 public:
  void ChangeVisibleDebugConsole(bool isVisible) override { _isBlockCamera = isVisible; }
  bool IsBlockCamera() const override { return _isBlockCamera; }

 private:
  bool _isBlockCamera = false;
};

// ---- views ----

// "ButtonClose", "NavigationRoot" and "TabRoot" (found at any depth).
class DebugConsoleWindowView : public engine::Component {
 public:
  engine::Event<> OnCloseClick;
  void BindView(std::string_view templateName);
  engine::GameObject& NavigationRoot() const { return *_navigationRoot; }
  engine::GameObject& TabRoot() const { return *_tabRoot; }
  // The navigation as high as the rows its buttons take, at most as the template made it
  // (more rows scroll), the pages starting right under it: a scene with few pages does
  // not leave an empty band above its page.
  void FitNavigation();
  void SetVisible(bool visible) { Owner().SetActive(visible); }
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void Detach() { Owner().SetParent(nullptr, true); }

 private:
  engine::GameObject* _navigationRoot = nullptr;
  engine::GameObject* _tabRoot = nullptr;
  engine::GameObject* _navigation = nullptr;
  engine::GameObject* _edge = nullptr;
  engine::SubscriptionBag _buttons;
};

class IDebugConsoleNavigationButtonView {
 public:
  virtual ~IDebugConsoleNavigationButtonView() = default;
  engine::Event<IDebugConsoleNavigationButtonView&> OnClick;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetSelected(bool isSelected) = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
};

// "Button" with its image and "Button/Text".
class DebugConsoleNavigationButtonView : public engine::Component, public IDebugConsoleNavigationButtonView {
 public:
  void BindView(std::string_view templateName);
  void SetText(const std::string& text) override;
  void SetSelected(bool isSelected) override;
  void SetParent(engine::GameObject& parent) override { Owner().SetParent(&parent, false); }
  bool IsSelected() const { return _selected; }
  const std::string& Text() const;

 private:
  engine::Button* _button = nullptr;
  engine::UiText* _text = nullptr;
  engine::UiImage* _image = nullptr;
  bool _selected = false;
  engine::SubscriptionBag _clicks;
};

// The floating button: "Button".
class DebugConsolePanelView : public engine::Component {
 public:
  engine::Event<> OnClick;
  void BindView(std::string_view templateName);
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void Detach() { Owner().SetParent(nullptr, true); }
  void SetVisible(bool visible) { Owner().SetActive(visible); }

 private:
  engine::SubscriptionBag _clicks;
};

class IDebugConsoleUiFactory {
 public:
  virtual ~IDebugConsoleUiFactory() = default;
  // A new navigation button, not yet placed.
  virtual IDebugConsoleNavigationButtonView& CreateButton() = 0;
};

// The templates of the console's own elements, bound as an instance by the installer.
struct DebugConsoleTemplates {
  std::string WindowView = "debug/console_window";
  std::string PanelView = "debug/console_button";
  std::string NavigationButtonView = "debug/navigation_button";
};

class DebugConsoleUiFactory : public IDebugConsoleUiFactory {
 public:
  DebugConsoleUiFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string navigationButton);
  IDebugConsoleNavigationButtonView& CreateButton() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _navigationButton;
};

// ---- logic ----

class DebugConsoleWindow : public IDebugConsoleWindow,
                           public IDebugConsoleAttachableUiElement,
                           public IDebugConsoleHidableUiElement,
                           public app::ICommonInitializable,
                           public engine::IDisposable {
 public:
  DebugConsoleWindow(DebugConsoleWindowView& windowView, std::vector<IDebugConsoleTab*> tabs,
                     IDebugConsoleUiFactory& uiFactory, IDebugConsoleInputRules& inputRules);

  void Initialize() override;
  void ToggleVisibility() override;
  bool IsVisible() const override { return _isWindowVisible; }
  void Hide() override;
  void SetParent(engine::GameObject& parent) override { _windowView.SetParent(parent); }
  void Detach() override { _windowView.Detach(); }
  void Dispose() override;

  // The selected tab; nullptr before the first pick.
  IDebugConsoleTab* CurrentTab() const;
  // The navigation buttons in tab order.
  const std::vector<IDebugConsoleNavigationButtonView*>& Buttons() const { return _buttons; }
  const std::vector<IDebugConsoleTab*>& Tabs() const { return _tabs; }

 private:
  void OnNavigationClick(IDebugConsoleNavigationButtonView& button);

  DebugConsoleWindowView& _windowView;
  std::vector<IDebugConsoleTab*> _tabs;
  IDebugConsoleUiFactory& _uiFactory;
  IDebugConsoleInputRules& _debugConsoleMetaCameraInputRules;
  std::map<IDebugConsoleNavigationButtonView*, IDebugConsoleTab*> _buttonToTab;
  std::vector<IDebugConsoleNavigationButtonView*> _buttons;
  IDebugConsoleNavigationButtonView* _currentButton = nullptr;
  bool _isWindowVisible = false;
  engine::SubscriptionBag _listening;
};

class DebugConsolePanel : public IDebugConsoleAttachableUiElement,
                          public IDebugConsoleHidableUiElement,
                          public engine::IDisposable {
 public:
  DebugConsolePanel(DebugConsolePanelView& view, IDebugConsoleWindow& consoleWindow);
  void SetParent(engine::GameObject& parent) override { _view.SetParent(parent); }
  void Detach() override { _view.Detach(); }
  void Hide() override { _view.SetVisible(false); }
  void Dispose() override { _click.Reset(); }

 private:
  DebugConsolePanelView& _view;
  IDebugConsoleWindow& _consoleWindow;
  engine::Subscription _click;
};

// Makes the console's canvas over everything and puts every console element on it, by
// layer and within one in binding order (later ones draw above); the scene's end
// destroys it with them.
class DebugConsoleCanvasController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  DebugConsoleCanvasController(ui::ICanvasFactory& canvasFactory,
                               std::vector<IDebugConsoleAttachableUiElement*> uiElements);
  void Initialize() override;
  void Dispose() override;
  engine::GameObject* Canvas() const;

 private:
  ui::ICanvasFactory& _canvasFactory;
  std::vector<IDebugConsoleAttachableUiElement*> _uiElements;
  engine::WeakRef<ui::CanvasView> _canvas;
};

// Sends "Tester" once per run, when the first scene with a console starts.
class DebugConsoleAnalyticsReporter : public app::ICommonInitializable {
 public:
  static constexpr const char* EventName = "Tester";
  explicit DebugConsoleAnalyticsReporter(contracts::IAnalyticsMediator& analytics) : _analytics(analytics) {}
  void Initialize() override;
  // For tests that start a new run in one process.
  static void ResetReportedForTests() { _reported = false; }

 private:
  contracts::IAnalyticsMediator& _analytics;
  static inline bool _reported = false;
};

}  // namespace debug
