#pragma once
// The preloader scene's own start: its scope is built and initialised a moment after
// the scene appears (the first frames show the scene's objects while the platform
// settles), not at once. A preloader activated again through the scene switcher is
// built at once, without this wait.

#include <functional>

#include "engine/scene/scene.h"

namespace startup {

class PreloaderContextActivator : public engine::Behaviour {
 public:
  static constexpr float kActivationDelay = 0.7f;

  // `runContext` builds and initialises the scene's scope; called once, kActivationDelay
  // seconds of frame time after the call.
  void Activate(std::function<void()> runContext);
  bool IsActivated() const { return _activated; }

 private:
  engine::Routine RunAfterDelay();

  std::function<void()> _runContext;
  bool _activated = false;
};

}  // namespace startup
