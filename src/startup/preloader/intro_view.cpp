/*
 * Shows the intro: a video, an animation over it, a skip button and a hint. BindView finds the
 * parts and hides everything, the device and texts are set next, and Play turns the root on and
 * forwards clicks and the video's end as the view's own events.
 */
#include "startup/preloader/intro_view.h"

#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_player.h"

namespace startup {

void IntroView::BindView(std::string_view templateName) {
  engine::GameObject& root = Owner();
  _videoPlayer = &engine::BindChildComponent<engine::VideoPlayer>(root, "VideoPlayer", templateName);
  _animationPlayer = &engine::BindChildComponent<engine::ClipPlayer>(root, "Animation", templateName);
  _skipButton = &engine::BindChildComponent<engine::Button>(root, "SkipButton", templateName);
  _skipText = &engine::BindChild(root, "SkipText", templateName);
  for (const auto& name : _textObjectNames) _textObjects.push_back(&engine::BindChild(root, name, templateName));
  // Nothing shows before Play; the animation brings the texts back.
  root.SetActive(false);
  // Switched off one by one as well, since activating the root in Play would otherwise show them
  // at once.
  for (auto* text : _textObjects) text->SetActive(false);
}

void IntroView::SetVideoDevice(engine::IVideoDevice* device) { _videoPlayer->SetDevice(device); }

void IntroView::Localize(const contracts::ILocalization& localization) {
  const auto write = [this](std::string_view child, std::string_view key, const contracts::ILocalization& texts) {
    // A missing child or one without a text component is passed over, so a template may leave out
    // any of these labels.
    if (auto* object = Owner().Find(child))
      if (auto* text = object->GetComponent<engine::UiText>()) text->SetText(texts.Get(key));
  };
  write("SkipButton/Label", "UI/INTRO_SKIP", localization);
  write("SkipText", "UI/INTRO_SKIP_HINT", localization);
  write("Animation/Caption", "UI/INTRO_CAPTION", localization);
}

void IntroView::Prepare() {
  // Our video draws as an interface image of the view's own canvas: no camera to aim.
  _videoPlayer->Prepare();
}

void IntroView::Play() {
  // The root was switched off by BindView and has to be active before its players start.
  Owner().SetActive(true);
  _playing.Clear();
  _videoPlayer->Play();
  _animationPlayer->Play();
  _skipButton->Owner().SetActive(true);
  _playing += _skipButton->OnClick.Subscribe([this] { OnSkipClicked.Raise(); });
  _playing += _videoPlayer->OnLoopPointReached.Subscribe([this] { OnFinished.Raise(); });
  // A failed video counts as finished, so whoever waits for the end is not left waiting.
  _playing += _videoPlayer->OnErrorReceived.Subscribe([this](const std::string&) { OnFinished.Raise(); });
}

void IntroView::ShowSkipText() { _skipText->SetActive(true); }

// The subscriptions stay, so the video's end can still raise OnFinished after a skip.
void IntroView::Stop() {
  _animationPlayer->Stop();
  _animationPlayer->Owner().SetActive(false);
}

void IntroView::Dispose() {
  _playing.Clear();
  OnSkipClicked.Clear();
  OnFinished.Clear();
  // Last, because the owner holds this component; the view must not be used afterwards.
  Owner().Destroy();
}

void RegisterIntroComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("IntroView",
                              [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                                // The template's textObjects property supplies the child names
                                // that BindView later looks up and hides.
                                return o.AddComponent<IntroView>(engine::SplitNames(p.GetString("textObjects")));
                              });
}

}  // namespace startup
