#pragma once
// What shows the story-progress event in both scenes: the event window with one layout
// per stage (its milestones as gift boxes beside a vertical scale with the run's progress,
// a countdown, a description and a continue button) and the HUD panel (the bar toward the
// next milestone with its chest, the stage's milestone marks and the countdown). The
// painting shared by the home and level copies of each lives here as well.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "events/story_progress/model/story_progress_config.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace app {
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace economy {
class IRewardBoxIconProvider;
class SceneRewardView;
class IRewardBubbleController;
}  // namespace economy
namespace engine {
class ClipPlayer;
class GameObject;
class RectTransform;
class Slider;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace events {

class IEventStoryProgressConfigProvider;
class IEventStoryProgressStorage;

void RegisterStoryProgressComponents(engine::TemplateLibrary& library);

// The countdown every view of the event shows: the end text once the time is over.
std::string StoryProgressCountdown(app::ITimeFormatter& formatter, double seconds);

// The bar toward the next milestone for (stage, index): the bounds, the step made and the
// span; a span of 0 past the stage's last milestone.
struct StoryProgressBar {
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  std::int32_t step = 0;
  std::int32_t Span() const { return upper - lower; }
  // step / span, full when there is nothing left to fill.
  float Fill() const { return Span() > 0 ? static_cast<float>(step) / static_cast<float>(Span()) : 1.0f; }
};
StoryProgressBar StoryProgressBarFor(const IEventStoryProgressConfigProvider& config, std::int32_t stage,
                                     std::int32_t index, std::int32_t progress);

// One gift box beside the scale: children "Icon", "Tick", "ProgressText"; a Button on the
// gift's own object.
struct EventStoryProgressGiftView {
  engine::GameObject* object = nullptr;
  engine::UiImage* rewardIcon = nullptr;
  engine::GameObject* tick = nullptr;
  engine::UiText* progress = nullptr;
  // A second copy of the number, shown with the tick; a template may leave it out.
  engine::UiText* progressCurrent = nullptr;
  void ShowTick(bool value);
  void SetProgressText(std::int32_t value);
};

// The vertical scale of the run's progress: "Default" and "Progress" each hold one object
// per milestone segment, whose children are the marks' slots (each with its mark); the
// slots' heights place the marks. "Arrow" (with "ArrowText") shares the slots' anchors,
// so a slot's anchored position is where the arrow points at it.
class EventStoryProgressScaleBarView : public engine::Component {
 public:
  static constexpr float ArrowDisplacementX = 3.0f;

  struct ScaleObject {
    std::vector<engine::GameObject*> _scales;
  };

  void BindView(std::string_view templateName);
  // Segment `objectIndex` (the stretch toward milestone number objectIndex of the run,
  // stage 0's first) filled to `normalizedProgress`, the arrow at that height with the
  // run's `progress` beside it.
  void SetupScaleBar(std::int32_t objectIndex, float normalizedProgress, std::int32_t progress);
  void ShowDefaultScaleObjects();
  std::vector<EventStoryProgressGiftView>& MilestoneGifts() { return _milestoneGifts; }

  const std::vector<ScaleObject>& ScaleObjects() const { return _scaleObjects; }
  engine::RectTransform& Arrow() const { return *_arrow; }
  std::string ArrowText() const;

 private:
  void HideElements(std::int32_t objectIndex);
  void SetScaleValue(std::int32_t objectIndex, float normalizedProgress, std::int32_t progress);

  engine::RectTransform* _arrow = nullptr;
  engine::UiText* _arrowProgress = nullptr;
  std::vector<ScaleObject> _scaleObjects;
  std::vector<ScaleObject> _scaleObjectsDefault;
  std::vector<EventStoryProgressGiftView> _milestoneGifts;
};

// One stage's layout: "StageInProgress", "StageCompleted", "Milestones" (the marks, in
// milestone order), "Scale" (the scale bar) and "Gifts" (Gift0, ...).
// A milestone's marker, with its clip "MilestoneReached".
struct EventStoryProgressMilestonView {
  engine::GameObject* object = nullptr;
  engine::ClipPlayer* clips = nullptr;
  // `animate` changes nothing: the clip is PlayAnimation's.
  void Show(bool show, bool animate);
  // Once the marker is shown in the scene, its clip at speed 1, or 999 when `fast` (the
  // clip ends at once).
  engine::Routine PlayAnimation(bool fast);
};

struct EventStoryProgressWindowVariantView {
  engine::GameObject* object = nullptr;
  engine::GameObject* stageInProgress = nullptr;
  engine::GameObject* stageCompleted = nullptr;
  std::vector<EventStoryProgressMilestonView> milestones;
  // The host's poses beside the scale.
  std::vector<engine::GameObject*> redorevPostures;
  EventStoryProgressScaleBarView* scaleBar = nullptr;
  // The scale's gift views.
  std::vector<EventStoryProgressGiftView>& gifts() { return scaleBar->MilestoneGifts(); }
};

// Children "ButtonClose", "ButtonContinue", "ButtonContinueText", "Description",
// "TimerText" and one layout per stage, "Variant0" and "Variant1".
class EventStoryProgressWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnContinue;
  engine::Event<std::int32_t> OnGiftClick;

  void BindView(std::string_view templateName);
  // Ignored outside the layouts; otherwise that layout alone is shown.
  void SetVariant(std::int32_t variantIndex);
  EventStoryProgressWindowVariantView& Current() { return _variants[_currentVariant]; }
  // The current layout's scale.
  EventStoryProgressScaleBarView& ScaleBar() { return *Current().scaleBar; }
  void SetTimer(const std::string& text);
  void SetDescription(const std::string& text);
  void SetButtonContinueText(const std::string& text);
  std::string TimerText() const;
  std::string DescriptionText() const;
  std::string ContinueText() const;
  void OnDestroy() override;

 private:
  std::vector<EventStoryProgressWindowVariantView> _variants;
  std::int32_t _currentVariant = 0;
  engine::UiText* _description = nullptr;
  engine::UiText* _buttonContinueText = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::SubscriptionBag _giftButtons;
};

// The painting of the event window, the same at home and in the level: the layout of the
// saved stage, its marks, gifts and scale while the stage runs, the final texts once it is
// complete. Remembers which gift stands for which milestone for the taps.
class EventStoryProgressWindowPainter {
 public:
  EventStoryProgressWindowPainter(IEventStoryProgressStorage& storage, IEventStoryProgressConfigProvider& config,
                                  contracts::ILocalization& localization, economy::IRewardBoxIconProvider& boxIcons,
                                  economy::IRewardBubbleController* bubbles, app::IFiberManager* fibers)
      : _storage(storage),
        _config(config),
        _localization(localization),
        _boxIcons(boxIcons),
        _bubbles(bubbles),
        _fibers(fibers) {}

  void Paint(EventStoryProgressWindowView& view);
  // A tap on a gift of a milestone still ahead plays the tap and shows its items in a
  // bubble; other gifts do nothing.
  void GiftClick(EventStoryProgressWindowView& view, std::int32_t gift, contracts::ICommonAudioController& audio);
  void Clear() { _milestoneByGifts.clear(); }

 private:
  void UpdateMilestones(EventStoryProgressWindowVariantView& variant);
  void UpdateGifts(EventStoryProgressWindowVariantView& variant);
  void UpdateScale(EventStoryProgressWindowView& view);
  void UpdatePostures(EventStoryProgressWindowVariantView& variant);

  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  contracts::ILocalization& _localization;
  economy::IRewardBoxIconProvider& _boxIcons;
  economy::IRewardBubbleController* _bubbles;
  app::IFiberManager* _fibers;
  // Gift index to its own milestone: stages may repeat a progress value.
  std::map<std::int32_t, EventStoryProgressStageRewardData> _milestoneByGifts;
};

// Children "ProgressText", "RewardObject" (with "RewardIcon"), "FlyingReward" (a
// SceneRewardView, hidden), "TimerText", "Progress" (a Slider), "Shine" and "Stages" (one
// object per stage, its children the stage's milestone marks); the panel's Button on the
// root.
class EventStoryProgressPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetProgress(std::int32_t current, std::int32_t next);
  void SetProgressValue(float value);
  float ProgressValue() const;
  void SetTimer(const std::string& text);
  void ShowRewardBox(bool show);
  void SetRewardBoxIcon(const std::string& sprite);
  void ShowFlyingRewardBox(bool show);
  void SetFlyingRewardBoxIcon(const std::string& sprite);
  bool FlyingRewardBoxShown() const;
  void SetRewardIconAlpha(float alpha);
  // The bar from `prev` to `next` over `time` seconds, then `onFinish` once.
  void SetProgressAnimatedValue(float prev, float next, float time, std::function<void()> onFinish);
  // The bar back to empty over `time` seconds, then `onFinish` once.
  void AnimateEmptyProgress(float time, std::function<void()> onFinish);
  // Shows the box and fades its icon in over `time` seconds.
  void AppearRewardBoxIcon(float time);
  // Moves the bar's and the icon's animations on by a frame.
  void Animate(float deltaTime);
  // Where they stand, without the bar's callback.
  void StopAnimations();
  // Only the object of stage `index` is shown.
  void ShowStage(std::int32_t index);
  // The marks of a stage, in order; none for a stage the panel lacks.
  std::vector<engine::GameObject*> GetMilestones(std::int32_t stage) const;
  // That stage alone, its marks up to `index` on, in stage 0 mark 0 only while index is 0.
  void ShowMilestone(std::int32_t stage, std::int32_t index);
  void ShowShine(bool show);
  std::string ProgressText() const;
  std::string TimerText() const;
  bool RewardBoxShown() const;
  bool ShineShown() const;
  // The world position of the chest's box.
  engine::Vec3 RewardIconPosition() const;
  // The panel's place among its siblings; below 0 leaves it.
  void ApplySiblingIndex(int index);

 private:
  engine::UiText* _progressText = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _rewardObject = nullptr;
  engine::UiImage* _rewardIcon = nullptr;
  economy::SceneRewardView* _flyingReward = nullptr;
  engine::Slider* _progress = nullptr;
  engine::GameObject* _shine = nullptr;
  std::vector<engine::GameObject*> _stages;
  engine::Subscription _buttonClick;
  bool _animateFill = false;
  float _finalValue = 0.0f;
  float _barFillRate = 0.0f;
  std::function<void()> _valueReachedCallback;
  bool _animateIconAppear = false;
  float _iconAlpha = 1.0f;
  float _iconAlphaRate = 0.0f;
};

// Paints the panel from the saved state: text, marks, the next milestone's chest (its big
// icon into the flying box too when `bigIcon`), the bar.
void PaintStoryProgressPanel(EventStoryProgressPanelView& view, IEventStoryProgressStorage& storage,
                             IEventStoryProgressConfigProvider& config, economy::IRewardBoxIconProvider& boxIcons,
                             bool bigIcon = false);
// Puts the small icon of `chestId` into the panel's box.
void LoadStoryProgressPanelIcon(EventStoryProgressPanelView& view, economy::IRewardBoxIconProvider& boxIcons,
                                const std::string& chestId);

}  // namespace events
