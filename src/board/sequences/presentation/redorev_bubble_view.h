#pragma once
// The host of the diner beside the level's windows: a small rig that fades in and out,
// plays one animation per emotion and may hold a speech bubble with a content view
// (event warnings). The windows call IRedorevBubbleController.

#include <string>
#include <string_view>
#include <vector>

#include "board/goals/redorev_bubble.h"
#include "engine/scene/scene.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_type.h"

namespace engine {
class SkeletonAnimation;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine
namespace ui {
class FadingStateAnimation;
class ICanvasUIProvider;
}  // namespace ui

namespace board {

class ILevelModel;

// Turns an emotion into an animation of the character's rig.
class AbstractCharacterAnimation : public engine::Behaviour {
 public:
  virtual void SetEmotion(ECharacterEmote emote) = 0;
};

struct SinewCharacterAnimationData {
  ECharacterEmote EmotionType = ECharacterEmote::NORMAL;
  std::string AnimationName;
  bool IsLoop = true;
};

// Plays the emotion's animation on track 0 of the skeleton on the same object. An
// emotion without a record leaves the current animation playing.
class SinewCharacterAnimation : public AbstractCharacterAnimation {
 public:
  void SetAnimations(std::vector<SinewCharacterAnimationData> animations) { _animations = std::move(animations); }
  const std::vector<SinewCharacterAnimationData>& Animations() const { return _animations; }
  void SetEmotion(ECharacterEmote emote) override;

 private:
  std::vector<SinewCharacterAnimationData> _animations;
};

struct ArmatureCharacterAnimationData {
  ECharacterEmote EmotionType = ECharacterEmote::NORMAL;
  std::string AnimationName;
  // How many times the animation plays: 0 without end, -1 as the animation itself says.
  std::int32_t PlayTimes = -1;
};

// The other character animator: plays the emotion's animation on the armature (the
// skeleton on the same object unless one is set) the given number of times. An emotion
// without a record is logged and leaves the current animation playing.
class ArmatureCharacterAnimation : public AbstractCharacterAnimation {
 public:
  std::vector<ArmatureCharacterAnimationData> _animations;
  engine::SkeletonAnimation* _armature = nullptr;
  void SetEmotion(ECharacterEmote emote) override;
};

// The armature's records of the template's "animations" text: "HAPPY:Happy:1, SAD:Sad",
// each an emotion's member name, the animation and, optionally, its play count.
bool ParseArmatureAnimations(std::string_view text, std::vector<ArmatureCharacterAnimationData>& out,
                             std::string& problem);

// The emotion records of the template's "animations" text: "HAPPY:Happy, SAD:Sad:once",
// each an emotion's member name, the animation and, optionally, "loop" (the default)
// or "once". False with `problem` set for a record that does not read.
bool ParseCharacterAnimations(std::string_view text, std::vector<SinewCharacterAnimationData>& out,
                              std::string& problem);

// Binds: a FadingStateAnimation on its own object (the whole view's fade), the children
// "BubbleRoot" (the speech bubble), "BubbleAttachPoint" (where a content goes),
// "BubbleBackgrounds" whose children are the bubble's looks by level difficulty (in
// child order), and an AbstractCharacterAnimation below. The view starts hidden.
class RedorevBubbleView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);

  void SetParent(engine::GameObject& parent);
  // Fades with the designed time divided by `speed`; a request for the state the view
  // is already in or heading to is ignored.
  void SetVisible(bool isVisible, float speed);
  void SetEmotion(ECharacterEmote emotion);
  void SetBubbleVisible(bool isVisible);
  void AttachBubbleContent(IRedorevBubbleContent& content);
  // Background `i` shows exactly when i == variant.
  void SetBubbleVariant(std::int32_t variant);

  bool IsVisible() const;
  bool IsBubbleVisible() const;
  engine::GameObject& BubbleAttachPoint() const { return *_bubbleAttachPoint; }
  const std::vector<engine::GameObject*>& BubbleBackgrounds() const { return _bubbleBackgrounds; }
  AbstractCharacterAnimation& CharacterAnimation() const { return *_characterAnimation; }
  ui::FadingStateAnimation& FadingAnimation() const { return *_fadingAnimation; }

 private:
  ui::FadingStateAnimation* _fadingAnimation = nullptr;
  engine::GameObject* _bubbleRoot = nullptr;
  std::vector<engine::GameObject*> _bubbleBackgrounds;
  engine::GameObject* _bubbleAttachPoint = nullptr;
  AbstractCharacterAnimation* _characterAnimation = nullptr;
};

using RedorevBubbleLazyView = ui::LazyView<RedorevBubbleView>;

// The view is made on the first Show and put under the canvas's character place at
// every Show (where it was when the canvas has none).
class RedorevBubbleController : public IRedorevBubbleController {
 public:
  RedorevBubbleController(RedorevBubbleLazyView& view, ui::ICanvasUIProvider& canvasUIProvider, ILevelModel& levelModel)
      : _view(view), _canvasUIProvider(canvasUIProvider), _levelModel(levelModel) {}

  void Show(ECharacterEmote emotion) override;
  void Show(ECharacterEmote emotion, IRedorevBubbleContent& content) override;
  void Hide() override;
  void HideSpeed(float speed) override;

  IRedorevBubbleContent* Content() const { return _content; }

 private:
  // At the host's place of the canvas, whose node order sets what he stands over.
  RedorevBubbleView& PlaceView();

  RedorevBubbleLazyView& _view;
  ui::ICanvasUIProvider& _canvasUIProvider;
  ILevelModel& _levelModel;
  IRedorevBubbleContent* _content = nullptr;
};

// Template component types "RedorevBubbleView" and "SinewCharacterAnimation"
// ("animations": the emotion records, see ParseCharacterAnimations).
void RegisterRedorevBubbleComponents(engine::TemplateLibrary& templates);

// Level scenes: the view from `templateName` (made under `root` on first use) and the
// controller as IRedorevBubbleController. Needs ICanvasUIProvider and ILevelModel.
void CoreRedorevBubbleInstaller(engine::di::Scope& scope, engine::GameObject& root,
                                std::string templateName = "board/host/redorev_bubble");

}  // namespace board
