/*
 * Binds the event's window, scale bar and panel to their scene objects and paints them from the
 * saved record and the configuration. BindView has to run before a view is used, since it fills
 * the pointers that the other methods follow without a check. StoryProgressBarFor gives the
 * window's scale and the panel the same bounds. The window painter chooses the layout by stage and
 * fills the gift map that GiftClick reads later. The panel's fill and icon animations only store
 * their targets when started; Animate moves them on with each call.
 */
#include "events/story_progress/presentation/story_progress_views.h"

#include <algorithm>
#include <cmath>

#include "app/fibers.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/common/ui_position.h"
#include "events/story_progress/model/story_progress_config.h"
#include "events/story_progress/model/story_progress_storage.h"

namespace events {

namespace {

constexpr const char* kMilestoneClip = "MilestoneReached";

}  // namespace

void RegisterStoryProgressComponents(engine::TemplateLibrary& library) {
  // The window's type stands for the whole set: when it is registered, the others are too, and a
  // second call adds nothing.
  if (library.HasComponentType("EventStoryProgressWindowView")) return;
  // The panel's flying box is a reward box of the scene.
  economy::RegisterRewardUiComponents(library);
  library.RegisterComponent("EventStoryProgressWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventStoryProgressWindowView>();
                            });
  library.RegisterComponent("EventStoryProgressScaleBarView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventStoryProgressScaleBarView>();
                            });
  library.RegisterComponent("EventStoryProgressPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventStoryProgressPanelView>();
                            });
}

std::string StoryProgressCountdown(app::ITimeFormatter& formatter, double seconds) {
  return formatter.GetColonFormattedTime(seconds, app::ETimeFormat::HMS, false);
}

StoryProgressBar StoryProgressBarFor(const IEventStoryProgressConfigProvider& config, std::int32_t stage,
                                     std::int32_t index, std::int32_t progress) {
  StoryProgressBar bar;
  config.GetStageCurrentProgressBounds(stage, index, bar.lower, bar.upper);
  // The bounds are absolute progress, while the step counts from the lower one. With a lower bound
  // of 10, progress 12 gives a step of 2, and progress 8 gives 0 instead of -2.
  bar.step = std::max(0, progress - bar.lower);
  // Past the stage's last milestone there is no bar to fill: shown full, not divided by 0.
  if (bar.Span() <= 0) bar.step = 0;
  return bar;
}

// ---- scale ----

namespace {

// Expects three levels below the named child: segments, their slots, and the mark as each slot's
// first child. An empty slot is skipped, but a segment without marks still gets an entry, so that
// the indices of later segments stay right. The marks remain owned by the scene.
std::vector<EventStoryProgressScaleBarView::ScaleObject> BindScaleObjects(engine::GameObject& owner, const char* name,
                                                                          std::string_view templateName) {
  std::vector<EventStoryProgressScaleBarView::ScaleObject> objects;
  for (const auto& segment : engine::BindChild(owner, name, templateName).Children()) {
    EventStoryProgressScaleBarView::ScaleObject object;
    for (const auto& slot : segment->Children())
      if (!slot->Children().empty()) object._scales.push_back(slot->Children().front().get());
    objects.push_back(std::move(object));
  }
  return objects;
}

// The slot carries the position, not the mark inside it, so the height is read from the parent. It
// is 0 when there is no parent or the parent has no RectTransform.
float SlotHeight(const engine::GameObject& mark) {
  const auto* slot = mark.Parent() ? mark.Parent()->GetComponent<engine::RectTransform>() : nullptr;
  return slot ? slot->AnchoredPosition().y : 0.0f;
}

}  // namespace

void EventStoryProgressScaleBarView::BindView(std::string_view templateName) {
  _arrow = &engine::BindChildComponent<engine::RectTransform>(Owner(), "Arrow", templateName);
  _arrowProgress = &engine::BindChildComponent<engine::UiText>(Owner(), "Arrow/ArrowText", templateName);
  // "Progress" holds the marks that are switched as the player advances. "Default" holds the ones
  // that are switched on here, and they also serve as the ruler for placing the arrow.
  _scaleObjects = BindScaleObjects(Owner(), "Progress", templateName);
  _scaleObjectsDefault = BindScaleObjects(Owner(), "Default", templateName);
  ShowDefaultScaleObjects();
}

void EventStoryProgressScaleBarView::ShowDefaultScaleObjects() {
  for (auto& object : _scaleObjectsDefault)
    for (auto* mark : object._scales) mark->SetActive(true);
}

void EventStoryProgressScaleBarView::SetupScaleBar(std::int32_t objectIndex, float normalizedProgress,
                                                   std::int32_t progress) {
  // Whole segments are switched first, then SetScaleValue narrows the current one mark by mark. In
  // the other order, HideElements would turn all marks of the current segment on again.
  HideElements(objectIndex);
  SetScaleValue(objectIndex, normalizedProgress, progress);
}

void EventStoryProgressScaleBarView::HideElements(std::int32_t objectIndex) {
  // Segments up to and including the index show all their marks, later ones none. The loop counter
  // is cast to a signed type so that a negative index hides everything instead of turning into a
  // huge unsigned number.
  for (std::size_t i = 0; i < _scaleObjects.size(); ++i)
    for (auto* mark : _scaleObjects[i]._scales) mark->SetActive(objectIndex >= static_cast<std::int32_t>(i));
}

void EventStoryProgressScaleBarView::SetScaleValue(std::int32_t objectIndex, float normalizedProgress,
                                                   std::int32_t progress) {
  // The arrow is measured on the default marks, so their count sets the valid range. An index
  // outside it, or a segment without marks, leaves the arrow and its number as they were.
  if (objectIndex < 0 || objectIndex >= static_cast<std::int32_t>(_scaleObjectsDefault.size())) return;
  const auto& marks = _scaleObjectsDefault[static_cast<std::size_t>(objectIndex)]._scales;
  if (marks.empty()) return;
  const float first = SlotHeight(*marks.front());
  // Slots at heights 20, 60 and 100 give a height of 80. With a normalized progress of 0.5 the
  // arrow then stands at 60, and the marks with shares 0 and 0.5 are on while the one with share 1
  // is off.
  const float height = std::abs(SlotHeight(*marks.back()) - first);
  // The arrow shares the slots' frame: the first slot's place is the first mark's.
  const auto* firstSlot = marks.front()->Parent()->GetComponent<engine::RectTransform>();
  const engine::Vec2 at = firstSlot ? firstSlot->AnchoredPosition() : engine::Vec2{};
  _arrow->SetAnchoredPosition({at.x - ArrowDisplacementX, at.y + height * normalizedProgress});
  // This is a separate list from the default marks and may be shorter, so the index is checked
  // again. The shares are measured from the first default slot, which requires both lists to use
  // the same heights.
  if (static_cast<std::size_t>(objectIndex) < _scaleObjects.size()) {
    for (auto* mark : _scaleObjects[static_cast<std::size_t>(objectIndex)]._scales) {
      // A segment without height (a template fault) shows its marks as reached.
      const float share = height > 0.0f ? std::abs(SlotHeight(*mark) - first) / height : 0.0f;
      mark->SetActive(share <= normalizedProgress);
    }
  }
  // At zero progress the arrow carries no number.
  _arrowProgress->SetText(progress >= 1 ? std::to_string(progress) : std::string());
}

std::string EventStoryProgressScaleBarView::ArrowText() const { return _arrowProgress->Text(); }

// ---- window ----

void EventStoryProgressGiftView::ShowTick(bool value) {
  // The plain number shows while the milestone is still open. Once the tick is on, the second
  // number, where the gift has one, takes its place.
  tick->SetActive(value);
  progress->Owner().SetActive(!value);
  if (progressCurrent) progressCurrent->Owner().SetActive(value);
}

void EventStoryProgressGiftView::SetProgressText(std::int32_t value) {
  // Both texts get the number, because ShowTick only switches which of them is visible.
  progress->SetText(std::to_string(value));
  if (progressCurrent) progressCurrent->SetText(std::to_string(value));
}

void EventStoryProgressWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonContinue", templateName, OnContinue);
  _description = &engine::BindChildComponent<engine::UiText>(Owner(), "Description", templateName);
  _buttonContinueText = &engine::BindChildComponent<engine::UiText>(Owner(), "ButtonContinueText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  // Each variant is a complete layout, and its place in this list is the stage number that Paint
  // hands to SetVariant.
  for (const char* name : {"Variant0", "Variant1"}) {
    EventStoryProgressWindowVariantView variant;
    auto& layout = engine::BindChild(Owner(), name, templateName);
    variant.object = &layout;
    variant.stageInProgress = &engine::BindChild(layout, "StageInProgress", templateName);
    variant.stageCompleted = &engine::BindChild(layout, "StageCompleted", templateName);
    for (const auto& mark : engine::BindChild(layout, "Milestones", templateName).Children())
      variant.milestones.push_back({mark.get(), mark->GetComponent<engine::ClipPlayer>()});
    for (const auto& posture : engine::BindChild(layout, "RedorevPostures", templateName).Children())
      variant.redorevPostures.push_back(posture.get());
    variant.scaleBar = &engine::BindChildComponent<EventStoryProgressScaleBarView>(layout, "Scale", templateName);
    // Finding the component does not bind it: its own arrow and marks are filled only by this
    // call, and UpdateScale needs them.
    variant.scaleBar->BindView(templateName);
    for (const auto& child : engine::BindChild(layout, "Gifts", templateName).Children()) {
      EventStoryProgressGiftView gift;
      gift.object = child.get();
      gift.rewardIcon = &engine::BindChildComponent<engine::UiImage>(*child, "Icon", templateName);
      gift.tick = &engine::BindChild(*child, "Tick", templateName);
      gift.progress = &engine::BindChildComponent<engine::UiText>(*child, "ProgressText", templateName);
      // This text is optional, so it is looked up with Find and stays null when the gift has none.
      if (engine::GameObject* current = child->Find("ProgressTextCurrent"))
        gift.progressCurrent = current->GetComponent<engine::UiText>();
      if (auto* button = child->GetComponent<engine::Button>()) {
        // Taken before the gift is added, so it equals the gift's position in its variant.
        // UpdateGifts uses the same slot numbers as keys of its map, which is how a click finds
        // its milestone.
        const auto index = static_cast<std::int32_t>(variant.gifts().size());
        _giftButtons += button->OnClick.Subscribe([this, index] { OnGiftClick.Raise(index); });
      }
      variant.gifts().push_back(gift);
    }
    _variants.push_back(std::move(variant));
  }
  // Leaves exactly one layout active, whatever state the template gave them.
  SetVariant(0);
  HideWhenCreated();
}

void EventStoryProgressWindowView::SetVariant(std::int32_t variantIndex) {
  // An index without a layout keeps the one already shown, so Current() still refers to an
  // existing variant.
  if (variantIndex < 0 || variantIndex >= static_cast<std::int32_t>(_variants.size())) return;
  _currentVariant = variantIndex;
  for (std::size_t i = 0; i < _variants.size(); ++i)
    _variants[i].object->SetActive(static_cast<std::int32_t>(i) == variantIndex);
}

void EventStoryProgressWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventStoryProgressWindowView::SetDescription(const std::string& text) { _description->SetText(text); }
void EventStoryProgressWindowView::SetButtonContinueText(const std::string& text) {
  _buttonContinueText->SetText(text);
}

std::string EventStoryProgressWindowView::TimerText() const { return _timerText->Text(); }
std::string EventStoryProgressWindowView::DescriptionText() const { return _description->Text(); }
std::string EventStoryProgressWindowView::ContinueText() const { return _buttonContinueText->Text(); }

void EventStoryProgressWindowView::OnDestroy() {
  // The gift buttons' handlers capture `this`, so they are released before the view goes away.
  _giftButtons.Clear();
  OnClose.Clear();
  OnContinue.Clear();
  OnGiftClick.Clear();
}

void EventStoryProgressWindowPainter::Paint(EventStoryProgressWindowView& view) {
  // Emptied first because a completed stage skips UpdateGifts: otherwise milestones from an
  // earlier painting would still answer clicks.
  _milestoneByGifts.clear();
  const std::int32_t stage = _storage.Stage();
  view.SetVariant(stage);
  auto& variant = view.Current();
  // A stage that is not configured or has no milestones has a maximum of -1, so it counts as
  // completed even at progress 0.
  const bool inProgress = _storage.Progress() < _config.GetStageMaxProgress(stage);
  variant.stageInProgress->SetActive(inProgress);
  variant.stageCompleted->SetActive(!inProgress);
  view.SetButtonContinueText(
      _localization.Get(inProgress ? "UI/EVENT_PROGRESS_MAIN_BTN" : "UI/EVENT_PROGRESS_MAIN_BTN_FINAL"));
  if (inProgress) {
    UpdateMilestones(variant);
    UpdateGifts(variant);
    UpdateScale(view);
    view.SetDescription(
        _localization.Get(stage == 0 ? "UI/EVENT_PROGRESS_MAIN_DESC" : "UI/EVENT_PROGRESS_MAIN_DESC_STEP2"));
  } else {
    view.SetDescription(_localization.Get("UI/EVENT_PROGRESS_MAIN_DESC_FINAL"));
  }
  UpdatePostures(variant);
}

void EventStoryProgressMilestonView::Show(bool show, bool) { object->SetActive(show); }

engine::Routine EventStoryProgressMilestonView::PlayAnimation(bool fast) {
  // Both pointers are copied before the first wait, so that nothing after it reads this view
  // struct. The wait itself is needed because the marker may be switched on while its window is
  // still hidden.
  engine::GameObject* marker = object;
  engine::ClipPlayer* player = clips;
  while (!marker->ActiveInHierarchy()) co_await engine::NextFrame{};
  // Without a clip player, or when the clip does not start, the marker simply stays as it is.
  if (!player || !player->Play(kMilestoneClip)) co_return;
  // The high speed takes a marker that was already seen to the end of its clip practically at
  // once, so it rests in its final pose.
  if (engine::ClipState* state = player->State(kMilestoneClip)) state->SetSpeed(fast ? 999.0f : 1.0f);
}

void EventStoryProgressWindowPainter::UpdateMilestones(EventStoryProgressWindowVariantView& variant) {
  const std::int32_t index = _storage.ProgressBoundLowerIndex();
  const std::int32_t lastSeen = _storage.LastSeenProgress();
  for (std::size_t i = 0; i < variant.milestones.size(); ++i) {
    auto& milestone = variant.milestones[i];
    // With an index of 2, markers 0 to 2 are on. If the last seen index is 1, marker 2 plays at
    // normal speed; if it is 2, the same marker plays fast. Showing comes first, since the
    // animation waits for an active marker.
    milestone.Show(static_cast<std::int32_t>(i) <= index, false);
    // The marker reached since the last window plays once; later windows show it done.
    if (static_cast<std::int32_t>(i) == index && lastSeen <= index && _fibers)
      _fibers->StartFiber(milestone.PlayAnimation(lastSeen == index));
  }
  // Painting thus changes the saved record: a second Paint at the same index finds the marker seen
  // and plays it fast.
  _storage.SetLastSeenProgress(index);
}

void EventStoryProgressWindowPainter::UpdatePostures(EventStoryProgressWindowVariantView& variant) {
  const bool firstMilestone = _storage.ProgressBoundLowerIndex() == 0;
  // In stage 0, posture 0 is on while the index is 0, and all the others are on once it is higher.
  // In a later stage the first condition switches every posture on.
  for (std::size_t i = 0; i < variant.redorevPostures.size(); ++i)
    variant.redorevPostures[i]->SetActive(_storage.Stage() != 0 || (i == 0) == firstMilestone);
}

void EventStoryProgressWindowPainter::UpdateGifts(EventStoryProgressWindowVariantView& variant) {
  const std::int32_t current = _storage.Progress();
  std::size_t slot = 0;
  // Slots run on across the stages, so in stage 1 the gifts of stage 0 still come first. With
  // three milestones in stage 0, the first one of stage 1 takes slot 3.
  for (std::int32_t s = 0; s <= _storage.Stage(); ++s) {
    const auto milestones = _config.GetAllRewardsInStage(s);
    // A stage that is not configured takes up no slots.
    if (!milestones) continue;
    for (const auto& milestone : *milestones) {
      // Milestones beyond the gifts of the layout are neither painted nor entered in the map, so
      // they cannot be clicked.
      if (slot >= variant.gifts().size()) break;
      auto& gift = variant.gifts()[slot];
      // Stored as a copy, because the list it comes from ends with this pass of the loop, while
      // GiftClick needs the milestone later.
      _milestoneByGifts[static_cast<std::int32_t>(slot)] = milestone;
      gift.SetProgressText(milestone._progress);
      gift.ShowTick(current >= milestone._progress);
      engine::UiImage* icon = gift.rewardIcon;
      // The callback captures only the icon pointer, which must still be valid when it runs. A
      // missing model or an empty sprite name leaves the present icon in place.
      _boxIcons.GetRewardIcon(economy::EBoxIconType::Small, milestone._chestDataId,
                              [icon](const economy::AssetReferenceSpriteModel* model) {
                                if (model && !model->Sprite.empty()) icon->SetSprite(model->Sprite);
                              });
      ++slot;
    }
  }
}

void EventStoryProgressWindowPainter::UpdateScale(EventStoryProgressWindowView& view) {
  const std::int32_t stage = _storage.Stage();
  const std::int32_t index = _storage.ProgressBoundLowerIndex();
  const auto bar = StoryProgressBarFor(_config, stage, index, _storage.Progress());
  // The index starts again with each stage, but the scale's segments run over both. With three
  // milestones in stage 0, index 1 of stage 1 is segment 4.
  std::int32_t segment = index;
  if (stage == 1) {
    const auto first = _config.GetAllRewardsInStage(0);
    segment += first ? static_cast<std::int32_t>(first->size()) : 0;
  }
  view.ScaleBar().SetupScaleBar(segment, bar.Span() > 0 ? bar.Fill() : 0.0f, _storage.Progress());
}

void EventStoryProgressWindowPainter::GiftClick(EventStoryProgressWindowView& view, std::int32_t gift,
                                                contracts::ICommonAudioController& audio) {
  const auto found = _milestoneByGifts.find(gift);
  // The bubble previews a reward that is still to come: for a milestone at 10 it opens at progress
  // 9 but no longer at 10. Gifts without a milestone, and a painter without bubbles, ignore the
  // click before any sound is played.
  if (found == _milestoneByGifts.end() || _storage.Progress() >= found->second._progress || !_bubbles) return;
  auto& gifts = view.Current().gifts();
  // The map dates from the last Paint, so the number is checked against the layout shown now.
  if (gift >= static_cast<std::int32_t>(gifts.size())) return;
  audio.PlaySound(contracts::ECommonAudio::TAP);
  // The items are handed over by address and belong to the map, which the next Paint empties.
  _bubbles->ShowBubbleWithText(&found->second._items, UiWorldCentre(*gifts[gift].object), "", "");
}

// ---- panel ----

void EventStoryProgressPanelView::BindView(std::string_view templateName) {
  _progressText = &engine::BindChildComponent<engine::UiText>(Owner(), "ProgressText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _rewardObject = &engine::BindChild(Owner(), "RewardObject", templateName);
  _rewardIcon = &engine::BindChildComponent<engine::UiImage>(Owner(), "RewardObject/RewardIcon", templateName);
  _flyingReward = &engine::BindChildComponent<economy::SceneRewardView>(Owner(), "FlyingReward", templateName);
  _flyingReward->Owner().SetActive(false);
  _progress = &engine::BindChildComponent<engine::Slider>(Owner(), "Progress", templateName);
  // The bar works in shares from 0 to 1; the amounts themselves appear only in the progress text.
  _progress->SetRange(0.0f, 1.0f);
  _shine = &engine::BindChild(Owner(), "Shine", templateName);
  for (const auto& stage : engine::BindChild(Owner(), "Stages", templateName).Children())
    _stages.push_back(stage.get());
  // The button is optional: a panel without one on its own object takes no clicks.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  _shine->SetActive(false);
  // Hidden until the panel base shows it.
  Owner().SetActive(false);
}

void EventStoryProgressPanelView::SetProgress(std::int32_t current, std::int32_t next) {
  _progressText->SetText(std::to_string(current) + "/" + std::to_string(next));
}
// Set without the slider's change event, so that painting and animating do not look like input
// from the player.
void EventStoryProgressPanelView::SetProgressValue(float value) { _progress->SetValueWithoutNotify(value); }
float EventStoryProgressPanelView::ProgressValue() const { return _progress->Value(); }
void EventStoryProgressPanelView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventStoryProgressPanelView::ShowRewardBox(bool show) { _rewardObject->SetActive(show); }
void EventStoryProgressPanelView::SetRewardBoxIcon(const std::string& sprite) { _rewardIcon->SetSprite(sprite); }
void EventStoryProgressPanelView::ShowFlyingRewardBox(bool show) { _flyingReward->Owner().SetActive(show); }
void EventStoryProgressPanelView::SetFlyingRewardBoxIcon(const std::string& sprite) {
  _flyingReward->SetRewardIcon(sprite);
}
bool EventStoryProgressPanelView::FlyingRewardBoxShown() const { return _flyingReward->Owner().ActiveSelf(); }
void EventStoryProgressPanelView::SetRewardIconAlpha(float alpha) {
  auto color = _rewardIcon->GetColor();
  // Clamping before the conversion keeps the result within the 8 bits of the channel: 0.5 becomes
  // 128, and 1.2 becomes 255 instead of wrapping around. The other channels keep their values.
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  _rewardIcon->SetColor(color);
}

namespace {

// The tolerance ends the animation when the remaining distance is too small to see, instead of
// relying on exact equality of floats.
bool Reached(float value, float target) { return std::fabs(value - target) <= 1e-5f; }

}  // namespace

void EventStoryProgressPanelView::SetProgressAnimatedValue(float prev, float next, float time,
                                                           std::function<void()> onFinish) {
  SetProgressValue(prev);
  _animateFill = true;
  _finalValue = next;
  // A fixed rate for the whole way: from 0.2 to 0.8 in 2 seconds gives 0.3 per second.
  _barFillRate = time > 0.0f ? std::fabs(next - prev) / time : 0.0f;
  // There is one slot for a fill animation, so a new one replaces a running one, whose callback is
  // dropped without being called.
  _valueReachedCallback = std::move(onFinish);
}

void EventStoryProgressPanelView::AnimateEmptyProgress(float time, std::function<void()> onFinish) {
  _animateFill = true;
  _finalValue = 0.0f;
  // Starts from wherever the slider stands now. The rate follows from that, so emptying takes the
  // given time whether the bar was full or nearly empty.
  _barFillRate = time > 0.0f ? std::fabs(ProgressValue()) / time : 0.0f;
  _valueReachedCallback = std::move(onFinish);
}

void EventStoryProgressPanelView::AppearRewardBoxIcon(float time) {
  ShowRewardBox(true);
  // The alpha is tracked here as a float because the colour keeps only 8 bits: a step of 0.001
  // read back from there would be rounded away each time.
  _iconAlpha = 0.0f;
  SetRewardIconAlpha(0.0f);
  // A rate of 0 stands for no fade: Animate then sets the icon fully opaque on its next call.
  _iconAlphaRate = time > 0.0f ? 1.0f / time : 0.0f;
  _animateIconAppear = true;
}

void EventStoryProgressPanelView::Animate(float deltaTime) {
  if (_animateFill) {
    const float value = ProgressValue();
    const float step = _barFillRate * deltaTime;
    // Moves toward the target from either side and stops on it. From 0.75 toward 0.8, a step of
    // 0.1 ends at 0.8, not at 0.85.
    const float moved = value < _finalValue ? std::min(_finalValue, value + step) : std::max(_finalValue, value - step);
    SetProgressValue(moved);
    if (Reached(moved, _finalValue)) {
      // The flag is cleared and the callback moved out before it is called, so that it can start
      // the next fill itself. Clearing them afterwards would wipe out what it had just set.
      _animateFill = false;
      auto callback = std::move(_valueReachedCallback);
      _valueReachedCallback = {};
      if (callback) callback();
    }
  }
  // Handled after the fill, so an icon fade started by the fill's callback already advances in
  // this call.
  if (_animateIconAppear) {
    _iconAlpha = _iconAlphaRate > 0.0f ? std::min(1.0f, _iconAlpha + deltaTime * _iconAlphaRate) : 1.0f;
    SetRewardIconAlpha(_iconAlpha);
    if (_iconAlpha >= 1.0f) _animateIconAppear = false;
  }
}

void EventStoryProgressPanelView::StopAnimations() {
  // The bar and the icon stay at the values they have reached, and the callback is dropped, so
  // whoever waits for it gets no call.
  _animateFill = false;
  _animateIconAppear = false;
  _valueReachedCallback = {};
}

void EventStoryProgressPanelView::ShowStage(std::int32_t index) {
  // An index that matches no stage hides them all.
  for (std::size_t s = 0; s < _stages.size(); ++s) _stages[s]->SetActive(static_cast<std::int32_t>(s) == index);
}

std::vector<engine::GameObject*> EventStoryProgressPanelView::GetMilestones(std::int32_t stage) const {
  // The negative case is tested before the cast, which would otherwise turn it into a large index.
  if (stage < 0 || static_cast<std::size_t>(stage) >= _stages.size()) return {};
  std::vector<engine::GameObject*> marks;
  for (const auto& mark : _stages[static_cast<std::size_t>(stage)]->Children()) marks.push_back(mark.get());
  return marks;
}

void EventStoryProgressPanelView::ShowMilestone(std::int32_t stage, std::int32_t index) {
  ShowStage(stage);
  const auto marks = GetMilestones(stage);
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i]->SetActive(index >= static_cast<std::int32_t>(i));
  // In stage 0 the first mark gives way once a later one is reached: index 2 leaves marks 1 and 2
  // on. In other stages mark 0 stays on with the rest.
  if (stage == 0 && index > 0 && !marks.empty()) marks[0]->SetActive(false);
}

void EventStoryProgressPanelView::ShowShine(bool show) { _shine->SetActive(show); }
std::string EventStoryProgressPanelView::ProgressText() const { return _progressText->Text(); }
std::string EventStoryProgressPanelView::TimerText() const { return _timerText->Text(); }
bool EventStoryProgressPanelView::RewardBoxShown() const { return _rewardObject->ActiveSelf(); }
bool EventStoryProgressPanelView::ShineShown() const { return _shine->ActiveSelf(); }
void EventStoryProgressPanelView::ApplySiblingIndex(int index) {
  // A negative index leaves the panel where it is among its siblings.
  if (index >= 0) Owner().SetSiblingIndex(static_cast<std::size_t>(index));
}
engine::Vec3 EventStoryProgressPanelView::RewardIconPosition() const {
  const engine::Vec2 at = _rewardObject->WorldPosition();
  return {at.x, at.y, 0.0f};
}

void LoadStoryProgressPanelIcon(EventStoryProgressPanelView& view, economy::IRewardBoxIconProvider& boxIcons,
                                const std::string& chestId) {
  // The callback holds a reference to the view, so the view has to exist until the icon request
  // has been answered.
  boxIcons.GetRewardIcon(economy::EBoxIconType::Small, chestId,
                         [&view](const economy::AssetReferenceSpriteModel* model) {
                           if (model && !model->Sprite.empty()) view.SetRewardBoxIcon(model->Sprite);
                         });
}

void PaintStoryProgressPanel(EventStoryProgressPanelView& view, IEventStoryProgressStorage& storage,
                             IEventStoryProgressConfigProvider& config, economy::IRewardBoxIconProvider& boxIcons,
                             bool bigIcon) {
  const auto bar = StoryProgressBarFor(config, storage.Stage(), storage.ProgressBoundLowerIndex(), storage.Progress());
  // The text counts from the lower bound: with a bound of 10, progress 12 shows a 2 in front of
  // the slash.
  view.SetProgress(bar.step, bar.Span());
  view.ShowMilestone(storage.Stage(), storage.ProgressBoundLowerIndex());
  // The upper bound is the progress of the milestone being worked toward, so an exact lookup finds
  // its reward. When there is none, the box and its icon keep their present state.
  if (const auto* next = config.GetReward(storage.Stage(), bar.upper)) {
    view.ShowRewardBox(true);
    LoadStoryProgressPanelIcon(view, boxIcons, next->_chestDataId);
    // Only the flying box's sprite is prepared here; showing it is left to ShowFlyingRewardBox.
    if (bigIcon)
      boxIcons.GetRewardIcon(economy::EBoxIconType::Big, next->_chestDataId,
                             [&view](const economy::AssetReferenceSpriteModel* model) {
                               if (model && !model->Sprite.empty()) view.SetFlyingRewardBoxIcon(model->Sprite);
                             });
  }
  view.SetProgressValue(bar.Fill());
}

}  // namespace events
