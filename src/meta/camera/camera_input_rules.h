#pragma once
// What may stop the player moving the home camera: an open window, a scene switch, the
// curtains, a long touch building up, a tutorial, the debug console. None of them
// talks to the camera; each raises its app::ICameraBlocker flag and the rules poll them
// every frame, switching the camera on exactly when none blocks.

#include <utility>
#include <vector>

#include "app/input_blockers.h"
#include "app/main_loop.h"
#include "ui/windows/ui_controller.h"

namespace meta {

class IMetaCameraController;

class IMetaCameraInputRules {
 public:
  virtual ~IMetaCameraInputRules() = default;
  // In the order the rules poll them (the debug console lists those that block).
  virtual const std::vector<app::ICameraBlocker*>& CameraBlockers() const = 0;
};

class MetaCameraInputRules : public IMetaCameraInputRules, public app::IUpdatable {
 public:
  MetaCameraInputRules(IMetaCameraController& cameraController, std::vector<app::ICameraBlocker*> cameraBlockers)
      : _cameraController(cameraController), _cameraBlockers(std::move(cameraBlockers)) {}

  const std::vector<app::ICameraBlocker*>& CameraBlockers() const override { return _cameraBlockers; }
  void CustomUpdate(float deltaTime) override;

 private:
  IMetaCameraController& _cameraController;
  std::vector<app::ICameraBlocker*> _cameraBlockers;
  // Asked first, so a lasting block costs one poll.
  app::ICameraBlocker* _lastBlocker = nullptr;
};

// Blocks while the window coming to the front is any but the main window; set before
// the switch runs, so the camera stops before a window opens.
class MetaCameraUIBlocker : public app::ICameraBlocker, public ui::IBeforeWindowSwitchListener {
 public:
  bool IsBlockCamera() const override { return _isBlockCamera; }
  void SetBlockCamera(bool block) { _isBlockCamera = block; }
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  bool _isBlockCamera = false;
};

}  // namespace meta
