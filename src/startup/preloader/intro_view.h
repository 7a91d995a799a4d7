#pragma once
// The intro's scene view: a full-screen video with an animation over it and a skip
// button. Children: "VideoPlayer" (with the engine's VideoPlayer), "Animation" (a
// ClipPlayer whose default clip runs over the video), "SkipButton" (a Button) and
// "SkipText" (the hint after the first tap, a UiText), with the texts "SkipButton/Label"
// and "Animation/Caption"; the template's "textObjects" names
// further children that are hidden when the view is made (the animation shows them).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "startup/preloader/intro.h"

namespace contracts {
class ILocalization;
}
namespace engine {
class Button;
class ClipPlayer;
class IVideoDevice;
class TemplateLibrary;
class VideoPlayer;
}  // namespace engine

namespace startup {

class IntroView : public engine::Behaviour, public IIntroView {
 public:
  explicit IntroView(std::vector<std::string> textObjects) : _textObjectNames(std::move(textObjects)) {}

  void BindView(std::string_view templateName);
  // The decoder the player uses; nullptr plays nothing (the intro counts as finished).
  void SetVideoDevice(engine::IVideoDevice* device);
  // The skip button's label, the hint and the caption in the player's language.
  void Localize(const contracts::ILocalization& localization);

  void Prepare() override;
  void Play() override;
  void ShowSkipText() override;
  void Stop() override;
  void Dispose() override;

  engine::VideoPlayer& VideoPlayer() const { return *_videoPlayer; }
  engine::Button& SkipButton() const { return *_skipButton; }
  engine::GameObject& SkipText() const { return *_skipText; }

 private:
  std::vector<std::string> _textObjectNames;
  engine::VideoPlayer* _videoPlayer = nullptr;
  engine::ClipPlayer* _animationPlayer = nullptr;
  engine::Button* _skipButton = nullptr;
  engine::GameObject* _skipText = nullptr;
  std::vector<engine::GameObject*> _textObjects;
  engine::SubscriptionBag _playing;
};

// "IntroView": { "type": "IntroView", "textObjects": "Caption, Credits" }.
void RegisterIntroComponents(engine::TemplateLibrary& templates);

}  // namespace startup
