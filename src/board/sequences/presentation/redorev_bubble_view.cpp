/*
 * Reads emotion records out of template text, plays the matching animation on the host's rig, and
 * fades the host in and out with or without a speech bubble. The parsers fill the record lists
 * while a template component is being built, and SetEmotion later searches those lists. The
 * controller gets the view on demand, puts it under the canvas and drives emotion, bubble and fade
 * through it. BindView has to run before the view is used, because the pointers it stores are
 * dereferenced without a check.
 */
#include "board/sequences/presentation/redorev_bubble_view.h"

#include <array>
#include <charconv>
#include <utility>

#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/windows/canvas_ui_provider.h"

namespace board {

namespace {

// Used in both directions: parsing goes from name to value, the error log of
// ArmatureCharacterAnimation from value to name. Template text has to match these spellings
// exactly, including case, so changing a string here breaks the templates that use it.
constexpr std::array<std::pair<const char*, ECharacterEmote>, 19> kEmoteNames{{
    {"NORMAL", ECharacterEmote::NORMAL},
    {"HAPPY", ECharacterEmote::HAPPY},
    {"LAUGHT", ECharacterEmote::LAUGHT},
    {"IRRITATION", ECharacterEmote::IRRITATION},
    {"PRIDE", ECharacterEmote::PRIDE},
    {"FATIQUE", ECharacterEmote::FATIQUE},
    {"SURPRISE", ECharacterEmote::SURPRISE},
    {"CALL", ECharacterEmote::CALL},
    {"SAD", ECharacterEmote::SAD},
    {"INSPIRATION", ECharacterEmote::INSPIRATION},
    {"SOCIALNETWORK", ECharacterEmote::SOCIALNETWORK},
    {"DREAMINESS", ECharacterEmote::DREAMINESS},
    {"THOUGHTFULNESS", ECharacterEmote::THOUGHTFULNESS},
    {"CONTEMPT", ECharacterEmote::CONTEMPT},
    {"CONFUSION", ECharacterEmote::CONFUSION},
    {"LOVE", ECharacterEmote::LOVE},
    {"NORMALNEW", ECharacterEmote::NORMALNEW},
    {"SADNEW", ECharacterEmote::SADNEW},
    {"CONFUSIONNEW", ECharacterEmote::CONFUSIONNEW},
}};

// Strips spaces, tabs and newlines only; other characters such as a carriage return stay. The
// result is a view into the same text, and blank input gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// Returns at least one part, and keeps empty ones: "a,,b" gives "a", "" and "b", and a trailing
// separator gives a last empty part. The parts point into the caller's text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = s.find(by);
    // When no separator is left, `at` is npos and substr takes the whole rest, so the last part is
    // stored before the return below.
    parts.push_back(Trim(s.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

}  // namespace

namespace {

// Comma-separated "EMOTION:Animation[:extra]" records; `readExtra` reads the third field
// into the record, or says why it cannot.
template <typename Data, typename ReadExtra>
bool ParseEmotionRecords(std::string_view text, std::vector<Data>& out, std::string& problem, const char* form,
                         ReadExtra readExtra) {
  // Old records go first, so the result never mixes two texts. After a failure `out` still holds
  // the records read before the bad one, so callers have to go by the return value.
  out.clear();
  // Blank text means no records and is valid. Without this check Split would return one empty
  // record, which fails the field count below.
  if (Trim(text).empty()) return true;
  for (std::string_view record : Split(text, ',')) {
    const std::vector<std::string_view> fields = Split(record, ':');
    // An empty record, as after a trailing comma, has one field and is refused here. An empty
    // third field, as in "HAPPY:Happy:", passes this test and is left to `readExtra`, which
    // refuses it in both parsers.
    if (fields.size() < 2 || fields.size() > 3 || fields[1].empty()) {
      problem = "'" + std::string(record) + "' is not " + form;
      return false;
    }
    // A fresh record each time, so a missing third field keeps the struct's default: looping for
    // the Sinew records, -1 for the armature ones.
    Data data;
    bool known = false;
    for (const auto& [name, emote] : kEmoteNames)
      if (fields[0] == name) {
        data.EmotionType = emote;
        known = true;
      }
    if (!known) {
      problem = "'" + std::string(fields[0]) + "' is no emotion";
      return false;
    }
    data.AnimationName = std::string(fields[1]);
    if (fields.size() == 3 && !readExtra(fields[2], data, problem)) return false;
    out.push_back(std::move(data));
  }
  return true;
}

}  // namespace

bool ParseCharacterAnimations(std::string_view text, std::vector<SinewCharacterAnimationData>& out,
                              std::string& problem) {
  return ParseEmotionRecords(text, out, problem, "EMOTION:Animation[:loop|once]",
                             [](std::string_view mode, SinewCharacterAnimationData& data, std::string& why) {
                               // The words are compared exactly, so "Loop" is refused.
                               if (mode != "loop" && mode != "once") {
                                 why = "'" + std::string(mode) + "' is neither loop nor once";
                                 return false;
                               }
                               data.IsLoop = mode == "loop";
                               return true;
                             });
}

bool ParseArmatureAnimations(std::string_view text, std::vector<ArmatureCharacterAnimationData>& out,
                             std::string& problem) {
  return ParseEmotionRecords(text, out, problem, "EMOTION:Animation[:times]",
                             [](std::string_view times, ArmatureCharacterAnimationData& data, std::string& why) {
                               const auto end = times.data() + times.size();
                               const auto result = std::from_chars(times.data(), end, data.PlayTimes);
                               // All three tests are needed: "99999999999" is out of range and
                               // sets `ec`, "3x" parses as 3 but stops before the end, and "-2"
                               // parses fully but lies below the lowest allowed count.
                               if (result.ec != std::errc() || result.ptr != end || data.PlayTimes < -1) {
                                 why = "'" + std::string(times) + "' is no play count (-1, 0 or more)";
                                 return false;
                               }
                               return true;
                             });
}

// ---- character ----

void ArmatureCharacterAnimation::SetEmotion(ECharacterEmote emote) {
  // An armature set explicitly wins; otherwise the skeleton is looked up again at every call, so
  // one added to the object later is still found.
  engine::SkeletonAnimation* armature = _armature ? _armature : Owner().GetComponent<engine::SkeletonAnimation>();
  for (const ArmatureCharacterAnimationData& data : _animations) {
    if (data.EmotionType != emote) continue;
    // The record exists but there is nothing to play it on. This returns silently; the error at
    // the end is only for an emotion without a record.
    if (!armature) return;
    // A count of 0 gives one looping play, 3 gives three plays without a loop, and -1 gives one
    // play whose loop flag comes from the clip.
    bool loop = data.PlayTimes == 0;
    std::int32_t plays = data.PlayTimes > 0 ? data.PlayTimes : 1;
    if (data.PlayTimes < 0) {
      const auto* skeleton = armature->Data();
      // Without skeleton data or a clip of that name, the loop flag stays false.
      const auto clip = skeleton ? skeleton->FindAnimation(data.AnimationName) : nullptr;
      loop = clip && clip->loop;
    }
    armature->State().SetAnimation(0, data.AnimationName, loop);
    // The first play was started by SetAnimation, so counting begins at 1: for 3 plays two more
    // are queued on the same track.
    for (std::int32_t i = 1; i < plays; ++i) armature->State().AddAnimation(0, data.AnimationName, false);
    return;
  }
  // The number stands in when the emotion has no entry in kEmoteNames, so the log still tells
  // which value was asked for.
  std::string name = std::to_string(static_cast<std::int32_t>(emote));
  for (const auto& [member, value] : kEmoteNames)
    if (value == emote) name = member;
  engine::Log::Error("CharacterAnimation: emotion animation '" + name + "' was not found in '" + Owner().Name() + "'");
}

void SinewCharacterAnimation::SetEmotion(ECharacterEmote emote) {
  auto* skeleton = Owner().GetComponent<engine::SkeletonAnimation>();
  if (!skeleton) return;
  for (const SinewCharacterAnimationData& data : _animations) {
    if (data.EmotionType != emote) continue;
    // The first record of an emotion wins; a later duplicate is never reached.
    skeleton->State().SetAnimation(0, data.AnimationName, data.IsLoop);
    return;
  }
}

// ---- view ----

void RedorevBubbleView::BindView(std::string_view templateName) {
  _fadingAnimation = Owner().GetComponent<ui::FadingStateAnimation>();
  if (!_fadingAnimation)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': '" + Owner().Name() + "' has no FadingStateAnimation");
  _bubbleRoot = &engine::BindChild(Owner(), "BubbleRoot", templateName);
  _bubbleAttachPoint = &engine::BindChild(Owner(), "BubbleAttachPoint", templateName);
  // Emptied first so that binding again does not list a background twice. The pointers are not
  // owned, and their position in the list is the index SetBubbleVariant compares with.
  _bubbleBackgrounds.clear();
  for (const auto& child : engine::BindChild(Owner(), "BubbleBackgrounds", templateName).Children())
    _bubbleBackgrounds.push_back(child.get());
  _characterAnimation = Owner().GetComponentInChildren<AbstractCharacterAnimation>();
  if (!_characterAnimation)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': '" + Owner().Name() + "' has no character animation");
  // Bubble and view both start inactive. The inactive owner makes IsVisible return false, so
  // hiding a view that was never shown ends early in SetVisible.
  _bubbleRoot->SetActive(false);
  Owner().SetActive(false);
}

void RedorevBubbleView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }

void RedorevBubbleView::SetVisible(bool isVisible, float speed) {
  // The fade itself ignores a repeated direction, but not the very first hide of a
  // view that was never shown: that one would flash it in and out.
  if (isVisible == IsVisible()) return;
  _fadingAnimation->SetState(isVisible, speed);
}

// Both parts are needed: an inactive object counts as hidden whatever direction the fade reports.
bool RedorevBubbleView::IsVisible() const { return Owner().ActiveSelf() && _fadingAnimation->IsAppear(); }

void RedorevBubbleView::SetEmotion(ECharacterEmote emotion) { _characterAnimation->SetEmotion(emotion); }

void RedorevBubbleView::SetBubbleVisible(bool isVisible) { _bubbleRoot->SetActive(isVisible); }

bool RedorevBubbleView::IsBubbleVisible() const { return _bubbleRoot->ActiveSelf(); }

void RedorevBubbleView::AttachBubbleContent(IRedorevBubbleContent& content) { content.SetParent(*_bubbleAttachPoint); }

// Exactly one background is on for a variant in range. With three backgrounds, variant 3 or -1
// matches none and turns them all off.
void RedorevBubbleView::SetBubbleVariant(std::int32_t variant) {
  for (std::size_t i = 0; i < _bubbleBackgrounds.size(); ++i)
    _bubbleBackgrounds[i]->SetActive(static_cast<std::int32_t>(i) == variant);
}

// ---- controller ----

RedorevBubbleView& RedorevBubbleController::PlaceView() {
  RedorevBubbleView& view = _view.Get();
  if (engine::GameObject* place = _canvasUIProvider.FindAttachPoint(ui::EAttachableUiElementType::CharacterBubble))
    view.SetParent(*place);
  return view;
}

// Shows the host without a bubble. `_content` is neither disposed nor forgotten here, so it is
// disposed only when a later Show brings a different content.
void RedorevBubbleController::Show(ECharacterEmote emotion) {
  RedorevBubbleView& view = PlaceView();
  view.SetEmotion(emotion);
  view.SetVisible(true, 1.0f);
  view.SetBubbleVisible(false);
}

void RedorevBubbleController::Show(ECharacterEmote emotion, IRedorevBubbleContent& content) {
  RedorevBubbleView& view = PlaceView();
  // The same content shown again stays; disposing it would leave the bubble empty.
  if (_content && _content != &content) _content->Dispose();
  // The pointer is kept without ownership. The content must stay alive until another one replaces
  // it, because that Show calls Dispose on it.
  _content = &content;
  view.AttachBubbleContent(content);
  view.SetBubbleVisible(true);
  view.SetEmotion(emotion);
  view.SetVisible(true, 1.0f);
  // The difficulty's number is used directly as the background index, so the children of
  // "BubbleBackgrounds" have to follow the order of ELevelDifficulty. Without a loaded level the
  // NORMAL look is used.
  const LevelData* data = _levelModel.CurrentData();
  view.SetBubbleVariant(static_cast<std::int32_t>(data ? data->Difficulty : ELevelDifficulty::NORMAL));
}

// A view never made has nothing to hide.
void RedorevBubbleController::Hide() { HideSpeed(1.0f); }

// TryGet rather than Get, so that a hide request does not build the view.
void RedorevBubbleController::HideSpeed(float speed) {
  if (RedorevBubbleView* view = _view.TryGet()) view->SetVisible(false, speed);
}

// ---- wiring ----

namespace {

void RegisterArmatureCharacterAnimation(engine::TemplateLibrary& templates) {
  // The third field of this type's "animations" text is a play count, while
  // SinewCharacterAnimation takes "loop" or "once", so a text with third fields cannot be moved
  // from one type to the other.
  templates.RegisterComponent(
      "ArmatureCharacterAnimation",
      [](engine::GameObject& o, const engine::TemplateProperties& properties) -> engine::Component& {
        std::vector<ArmatureCharacterAnimationData> animations;
        std::string problem;
        if (!ParseArmatureAnimations(properties.GetString("animations"), animations, problem))
          properties.Fail("animations", problem);
        auto& animation = o.AddComponent<ArmatureCharacterAnimation>();
        animation._animations = std::move(animations);
        return animation;
      });
}

}  // namespace

void RegisterRedorevBubbleComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("RedorevBubbleView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<RedorevBubbleView>();
                              });
  templates.RegisterComponent(
      "SinewCharacterAnimation",
      [](engine::GameObject& o, const engine::TemplateProperties& properties) -> engine::Component& {
        std::vector<SinewCharacterAnimationData> animations;
        std::string problem;
        if (!ParseCharacterAnimations(properties.GetString("animations"), animations, problem))
          properties.Fail("animations", problem);
        auto& animation = o.AddComponent<SinewCharacterAnimation>();
        animation.SetAnimations(std::move(animations));
        return animation;
      });
  RegisterArmatureCharacterAnimation(templates);
}

// The controller keeps references to the lazy view, the canvas provider and the level model, so
// all three have to outlive it.
void CoreRedorevBubbleInstaller(engine::di::Scope& scope, engine::GameObject& root, std::string templateName) {
  ui::BindSingleElement<RedorevBubbleView>(scope, root, std::move(templateName));
  scope.Bind<RedorevBubbleController>().As<IRedorevBubbleController>();
}

}  // namespace board
