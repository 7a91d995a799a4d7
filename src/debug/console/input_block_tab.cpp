/*
 * Fills a console page with the names of whatever is blocking the camera and touch input. When the
 * page is about to open, the tab asks both rule sets for their blockers, keeps those whose
 * predicate answers true and hands the joined names to the view. The view only passes text through
 * to two widgets, and BindView must have found them before text is shown or read.
 */
#include "debug/console/input_block_tab.h"

#include "debug/console/debug_console_gate.h"
#include "engine/di/container.h"
#include "engine/ui/ui_text.h"
#include "meta/camera/camera_input_rules.h"
#include "meta/interaction/touch_controller.h"

namespace debug {

namespace {

// One line per blocking blocker, named by its class.
template <typename TBlocker, typename TIsBlocking>
std::string BlockingNames(const std::vector<TBlocker*>& blockers, TIsBlocking isBlocking) {
  // typeid is applied to the object, not the pointer, so the name is that of the concrete class
  // behind the interface. With three blockers of which A and C block, the result is "A\nC\n"; with
  // none blocking it is empty, which wipes the names left from the previous opening. The list must
  // hold no null pointers, since each one is dereferenced.
  std::string text;
  for (const TBlocker* blocker : blockers)
    if (isBlocking(*blocker)) text += engine::di::TypeName(typeid(*blocker)) + "\n";
  return text;
}

}  // namespace

void DebugConsoleInputBlockView::BindView(std::string_view templateName) {
  _cameraBlockersText = &engine::BindChildComponent<engine::UiText>(Owner(), "CameraBlockers", templateName);
  _touchBlockersText = &engine::BindChildComponent<engine::UiText>(Owner(), "TouchBlockers", templateName);
}

void DebugConsoleInputBlockView::ShowCameraBlockers(const std::string& text) { _cameraBlockersText->SetText(text); }
void DebugConsoleInputBlockView::ShowTouchBlockers(const std::string& text) { _touchBlockersText->SetText(text); }
const std::string& DebugConsoleInputBlockView::CameraBlockersText() const { return _cameraBlockersText->Text(); }
const std::string& DebugConsoleInputBlockView::TouchBlockersText() const { return _touchBlockersText->Text(); }

DebugConsoleInputBlockTab::DebugConsoleInputBlockTab(DebugConsoleInputBlockView& view,
                                                     meta::IMetaCameraInputRules& metaCameraInputRules,
                                                     meta::ITouchControllerInputRules& touchControllerInputRules)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _metaCameraInputRules(metaCameraInputRules),
      _touchControllerInputRules(touchControllerInputRules) {}

void DebugConsoleInputBlockTab::OnBeforeOpen() {
  _view.ShowCameraBlockers(BlockingNames(_metaCameraInputRules.CameraBlockers(),
                                         [](const app::ICameraBlocker& b) { return b.IsBlockCamera(); }));
  _view.ShowTouchBlockers(BlockingNames(_touchControllerInputRules.TouchBlockers(),
                                        [](const app::ITouchBlocker& b) { return b.IsBlockTouch(); }));
}

void DebugConsoleInputBlockInstaller(engine::di::Scope& scope, engine::GameObject& root) {
  BindDebugConsoleTabView<DebugConsoleInputBlockView>(scope, root, "debug/input_block_tab");
  scope.Bind<DebugConsoleInputBlockTab>().As<IDebugConsoleTab>();
}

}  // namespace debug
