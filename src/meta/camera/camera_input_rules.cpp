/*
 * Switches the home camera on or off once per update: off at the first blocker that blocks, on
 * only after the whole list has been asked.
 */
#include "meta/camera/camera_input_rules.h"

#include "meta/camera/meta_camera.h"

namespace meta {

void MetaCameraInputRules::CustomUpdate(float) {
  if (_lastBlocker && _lastBlocker->IsBlockCamera()) {
    _cameraController.SetEnabled(false);
    return;
  }
  for (app::ICameraBlocker* blocker : _cameraBlockers) {
    if (blocker->IsBlockCamera()) {
      // Kept after its block ends, which costs one extra question per update.
      _lastBlocker = blocker;
      _cameraController.SetEnabled(false);
      return;
    }
  }
  _cameraController.SetEnabled(true);
}

void MetaCameraUIBlocker::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  _isBlockCamera = newWindow != ui::EWindowType::MainWindow;
}

}  // namespace meta
