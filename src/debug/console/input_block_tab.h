#pragma once
// The "Blockers" tab: why the home scene does not react. Lists the camera blockers and
// the touch blockers that block at the moment the page is shown; changes nothing.
// Also the smallest whole tab: a tab, its view and its installer.

#include <string>
#include <string_view>

#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"

namespace engine {
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace meta {
class IMetaCameraInputRules;
class ITouchControllerInputRules;
}  // namespace meta

namespace debug {

// Two multi-line text areas, "CameraBlockers" and "TouchBlockers".
class DebugConsoleInputBlockView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  void ShowCameraBlockers(const std::string& text);
  void ShowTouchBlockers(const std::string& text);
  const std::string& CameraBlockersText() const;
  const std::string& TouchBlockersText() const;

 private:
  engine::UiText* _cameraBlockersText = nullptr;
  engine::UiText* _touchBlockersText = nullptr;
};

class DebugConsoleInputBlockTab : public AbstractDebugConsoleTab {
 public:
  DebugConsoleInputBlockTab(DebugConsoleInputBlockView& view, meta::IMetaCameraInputRules& metaCameraInputRules,
                            meta::ITouchControllerInputRules& touchControllerInputRules);
  std::string Name() const override { return "Blockers"; }

 protected:
  // The lists are built here only: a blocker that starts while the page shows appears
  // when the page is shown again.
  void OnBeforeOpen() override;

 private:
  DebugConsoleInputBlockView& _view;
  meta::IMetaCameraInputRules& _metaCameraInputRules;
  meta::ITouchControllerInputRules& _touchControllerInputRules;
};

// Home scene, under the debug gate: the view from "debug/input_block_tab" and the tab.
void DebugConsoleInputBlockInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace debug
