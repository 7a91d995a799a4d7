#pragma once
// The start screen as the start-up steps see it: the switch to its Play state, and the
// loading bar that the content step drives.

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace startup {

class IPreloader {
 public:
  virtual ~IPreloader() = default;
  // Raised by AllowPlay with whether the intro is due at that moment.
  engine::Event<bool> OnShowAllowPlay;
  // Switches the screen to its Play state and returns at once.
  virtual void AllowPlay() = 0;
};

class ILoadingBarController {
 public:
  virtual ~ILoadingBarController() = default;
  virtual void ShowProgressBar(bool show) = 0;
  virtual void ShowNormalizedProgress(float normalizedValue, bool showSize) = 0;
  virtual void ShowMessageOnBar(const std::string& message) = 0;
  virtual void ShowMessageOnTotalSize(const std::string& message) = 0;
  // Plays an imitated progress for the preloader's wait time, then calls onDone.
  virtual void ShowImitationProgress(std::function<void()> onDone) = 0;
};

}  // namespace startup
