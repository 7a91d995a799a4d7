#pragma once
// What a scripted run expects on screen (--expect TEXT@FRAME): after frame FRAME has run,
// the frame its shot shows, some text on screen reads TEXT, whole. A tap that missed its button
// leaves another screen than the script meant, and the run fails naming what was not
// shown, instead of a picture of the wrong page passing unnoticed.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace composition {

class ScreenExpectations {
 public:
  // Frame (counted from 0) and text, in any order.
  explicit ScreenExpectations(std::vector<std::pair<int, std::string>> expected);

  // After frame `frame` has run on `scene`.
  void AfterFrame(const engine::Scene& scene, int frame);
  // After the run: empty when every expectation was met, else every one that was not
  // (those whose frame the run never reached too), one per line.
  std::string Problem() const;

 private:
  std::vector<std::pair<int, std::string>> _expected;
  std::size_t _checked = 0;
  std::vector<std::string> _problems;
};

// True when an active, enabled text anywhere in `scene` (an interface text, or a world
// text not faded out) reads `text`, whole.
bool ShowsText(const engine::Scene& scene, const std::string& text);

}  // namespace composition
