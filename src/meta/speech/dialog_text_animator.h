#pragma once
// Types a line of dialog out a few characters per frame, like a typewriter; a tap
// completes it at once. A rich-text tag ("<b>") is never shown half typed: it appears
// together with the character after it.

#include <string>
#include <vector>

#include "app/main_loop.h"

namespace meta {

// Designer data: {"CharactersPerSecond": n}.
struct CharacterDialogTextAnimatorConfig {
  float CharactersPerSecond = 0.0f;
};

// A text the animator types into.
class ICharacterDialogText {
 public:
  virtual ~ICharacterDialogText() = default;
  virtual void SetMessageText(const std::string& text) = 0;
};

class ICharacterDialogTextAnimator {
 public:
  virtual ~ICharacterDialogTextAnimator() = default;
  virtual bool IsAnimating(const ICharacterDialogText& dialogText) const = 0;
  // Ends the target's earlier line (showing it whole), then shows the empty text; the
  // first characters come with the next update.
  virtual void AnimateText(ICharacterDialogText& dialogText, const std::string& textMessage) = 0;
  // Shows the whole line at once; nothing without a running line.
  virtual void StopAnimation(ICharacterDialogText& dialogText) = 0;
};

class CharacterDialogTextAnimator : public ICharacterDialogTextAnimator, public app::IUpdatable {
 public:
  explicit CharacterDialogTextAnimator(CharacterDialogTextAnimatorConfig config) : _config(config) {}

  bool IsAnimating(const ICharacterDialogText& dialogText) const override;
  void AnimateText(ICharacterDialogText& dialogText, const std::string& textMessage) override;
  void StopAnimation(ICharacterDialogText& dialogText) override;
  // At least one and at most ten characters per line and frame.
  void CustomUpdate(float deltaTime) override;

 private:
  struct AnimationData {
    ICharacterDialogText* Dialog;
    std::string Text;
    std::size_t Index = 0;
  };

  CharacterDialogTextAnimatorConfig _config;
  std::vector<AnimationData> _animations;
};

}  // namespace meta
