#pragma once
// The debug console's tab contract, read by everyone who adds a tab.
//
// A tab is a triple:
//  1. the tab: logic only, derived from AbstractDebugConsoleTab (or implementing
//     IDebugConsoleTab itself). Name() is the caption of its navigation button. It
//     subscribes to its view's widgets when it is constructed or initialised, lets go
//     of them in Dispose, and refreshes what must be fresh in OnBeforeOpen. It changes
//     the game only through the interfaces the game's own code uses, so what it does is
//     saved as a player's change would be; it keeps no saved state of its own.
//  2. its view: derived from AbstractDebugConsoleTabView, made from a template under
//     content/templates/debug/ whose children are the widgets of debug_console_widgets.h;
//     BindView(templateName) binds each by its child's name with Widget<>().
//  3. an installer that binds both under the debug gate (debug_console_gate.h):
//
//       void CommonFooTabInstaller(engine::di::Scope& scope, engine::GameObject& root) {
//         BindDebugConsoleTabView<FooTabView>(scope, root, "debug/foo_tab");
//         scope.Bind<FooTab>().As<IDebugConsoleTab, engine::IDisposable>();
//       }
//       // in the feature's FeatureInstaller::RegisterSceneInstallers:
//       RegisterDebugSceneInstaller(registry, context, "CommonFooTabInstaller", CommonFooTabInstaller);
//
//     and the installer's name goes into the scene templates' installer lists
//     (content/templates/scenes/) after "CommonDebugConsoleWindowInstaller".
//
// The console window lists every IDebugConsoleTab of the scene scope in binding order,
// that is in the order of the scene template's installer list: that is the tab order.
// Everything here is made anew in every scene scope and is bound only while the global
// settings' debug flag is set (`--debug` sets it for a run).
//
// DebugConsoleInputBlockTab (debug/console/input_block_tab.h) is a small tab to copy.

#include <string>

namespace engine {
class GameObject;
}

namespace debug {

// A tab's page.
class IDebugConsoleTabView {
 public:
  virtual ~IDebugConsoleTabView() = default;
  // Under `parent`, keeping its local layout.
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual void SetVisible(bool isVisible) = 0;
};

class IDebugConsoleTab {
 public:
  virtual ~IDebugConsoleTab() = default;
  // The caption of the tab's navigation button; read once, when the window initialises.
  virtual std::string Name() const = 0;
  // The window shows or hides the page; called even when the page already has that
  // state.
  virtual void SetVisible(bool isVisible) = 0;
  // The window puts the page under its tab area once, when it initialises.
  virtual void SetParent(engine::GameObject& parent) = 0;
};

// The usual base of a tab: showing calls OnBeforeOpen first, hiding OnBeforeClose
// first, then the view follows.
class AbstractDebugConsoleTab : public IDebugConsoleTab {
 public:
  explicit AbstractDebugConsoleTab(IDebugConsoleTabView& view) : _view(view) {}

  void SetVisible(bool isVisible) override;
  void SetParent(engine::GameObject& parent) override;

 protected:
  // Before the page is shown: when the tester picks the tab in the open window, and
  // each time the window opens on it.
  virtual void OnBeforeOpen() {}
  // Before the page is hidden: once for every tab while the window initialises
  // (possibly before the tab's own initialisation has run), when another tab is picked
  // and when the window closes on this one.
  virtual void OnBeforeClose() {}

  IDebugConsoleTabView& _view;
};

// An element placed on the console's canvas: the window, the floating button, the
// frame-rate and error panels, the level scene's quick win and lose buttons.
class IDebugConsoleAttachableUiElement {
 public:
  virtual ~IDebugConsoleAttachableUiElement() = default;
  // Under `parent`, keeping its local layout; later elements draw above earlier ones.
  virtual void SetParent(engine::GameObject& parent) = 0;
  // Out of its parent, to the top of the scene, keeping its place on screen.
  virtual void Detach() = 0;
};

// An element that the hide-everything action of the console takes off the screen for
// the rest of the scene.
class IDebugConsoleHidableUiElement {
 public:
  virtual ~IDebugConsoleHidableUiElement() = default;
  virtual void Hide() = 0;
};

}  // namespace debug
