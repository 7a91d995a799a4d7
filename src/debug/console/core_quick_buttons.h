#pragma once
// The level scene's quick buttons of a debug run: win the level at once (the move hint
// stopped and cleared first, so it cannot act on a decided board) or lose it at once.

#include <string_view>

#include "debug/console/debug_console_tab.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine::di {
class Scope;
}
namespace board {
class IBlockTipAnalyzer;
class IBlockTipVisualController;
class IVictoryController;
}  // namespace board

namespace debug {

// Buttons "ButtonWin" and "ButtonFail".
class CoreDebugConsolePanelView : public engine::Component {
 public:
  engine::Event<> onWinButtonClick;
  engine::Event<> onLoseButtonClick;
  void BindView(std::string_view templateName);
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  void Detach() { Owner().SetParent(nullptr, true); }
  void SetVisible(bool visible) { Owner().SetActive(visible); }

 private:
  engine::SubscriptionBag _buttons;
};

class CoreDebugConsolePanel : public IDebugConsoleAttachableUiElement,
                              public IDebugConsoleHidableUiElement,
                              public engine::IDisposable {
 public:
  CoreDebugConsolePanel(CoreDebugConsolePanelView& view, board::IVictoryController& victoryController,
                        board::IBlockTipAnalyzer& blockTipSearcher,
                        board::IBlockTipVisualController& blockTipVisualController);
  void SetParent(engine::GameObject& parent) override { _view.SetParent(parent); }
  void Detach() override { _view.Detach(); }
  void Hide() override { _view.SetVisible(false); }
  void Dispose() override { _listening.Clear(); }

 private:
  CoreDebugConsolePanelView& _view;
  engine::SubscriptionBag _listening;
};

// The view from "debug/core_quick_buttons" and the panel, bound by the level scene's core
// tab installer. Needs the level's victory controller and its move hint's search and
// visuals.
void BindCoreDebugConsolePanel(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace debug
