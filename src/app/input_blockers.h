#pragma once
// Read each frame by the home scene's camera and touch input rules; the scene switcher
// and the curtains block them while they move.

namespace app {

class ICameraBlocker {
 public:
  virtual ~ICameraBlocker() = default;
  virtual bool IsBlockCamera() const = 0;
};

class ITouchBlocker {
 public:
  virtual ~ITouchBlocker() = default;
  virtual bool IsBlockTouch() const = 0;
};

}  // namespace app
