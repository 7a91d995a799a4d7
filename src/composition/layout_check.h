#pragma once
// The layout check of a scripted run's shots (--check-layout): at each shot frame, what
// an open window shows must fit. A text wider or taller than its box, a text past its
// window's frame, an item of a window's row, column or grid (a layout group's child)
// outside the frame, and any widget of an open window partly off the screen are named,
// with the widget's path and its window. A window's frame is its largest panel picture
// (the whole screen for a window without one). Decorations that overhang the frame (a
// ribbon's tails, a close button on a corner) are neither texts nor items, and what a
// mask clips (a scroll view's list) is judged by its mask.
// The rest that stands above the scene (panels and counters, a tutorial's text box and
// arrow, speech bubbles, flying rewards) lies on the screen with its texts whole, and no
// text of one of these or of a window lies under another of them or another window (a
// window opened over another and a reward in flight aside).

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace composition {

// Every layout fault of what `scene` shows as drawn last, one a line.
std::vector<std::string> LayoutProblems(const engine::Scene& scene);

// The faults of the shots of a run: checked after each frame a shot was taken at.
class LayoutCheck {
 public:
  void AfterShotFrame(const engine::Scene& scene, int frame);
  // Empty when every shot's layout was whole, else every fault, one a line.
  std::string Problem() const;

 private:
  std::vector<std::string> _problems;
};

}  // namespace composition
