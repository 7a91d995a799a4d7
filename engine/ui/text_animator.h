#pragma once
// A letter animation of a text: the letters of the UiText on the same object fade in one
// after another. The whole text is laid out from the first frame (letters yet to come are
// written transparent), so every letter already stands where it ends.

#include <string>

#include "engine/scene/scene.h"

namespace engine {

class UiText;

class TextAnimator : public Behaviour {
 public:
  // Seconds from one letter's start to the next one's, and a letter's fade.
  float letterDelay = 0.04f;
  float letterFade = 0.15f;

  // The text the animation shows, from its start.
  void SetText(std::string text);
  const std::string& FullText() const { return text_; }
  // Writes the letters of the moment reached to the text now, so the frame drawn next
  // already shows them.
  void Refresh();
  // Shows every letter at once.
  void Finish();
  bool IsPlaying() const;
  float Time() const { return time_; }

  void Update(float deltaTime) override;

 private:
  UiText* Target() const;
  float Duration() const;

  std::string text_;
  float time_ = 0.0f;
};

}  // namespace engine
