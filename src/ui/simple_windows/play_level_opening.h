#pragma once
// How the home scene opens the way into the next level, as the simple windows ask for
// it; the home scene implements it.

namespace ui {

class IPlayLevelWindowOpeningBehaviour {
 public:
  virtual ~IPlayLevelWindowOpeningBehaviour() = default;
  // The play-level window, or the all-levels-complete window at the end of the
  // content, or the lives window without lives; each with OpenSingle, so a refused
  // request leaves the current window open.
  virtual void OpenPlayLevelWindowOrOther() = 0;
};

}  // namespace ui
