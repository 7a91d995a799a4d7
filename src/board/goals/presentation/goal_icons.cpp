/*
 * Reads the designer data for goal icons and conducts their flights to the goal panel.
 * GoalAnimator asks the icon provider for a sprite, takes a view from the effects factory, spaces
 * it from other recent flights and records it until it arrives. The landing runs the caller's
 * onFinish, which is also called at once when there is nothing to fly. The smaller classes answer
 * which sprite a kind has, which blocks are marked as shown by an icon, and start a goal decrease
 * through the animator.
 */
#include "board/goals/presentation/goal_icons.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/fibers.h"
#include "board/goals/goal_counting.h"
#include "board/model/content_kinds.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/goal_panel.h"
#include "engine/app/application.h"
#include "engine/core/record_codec.h"
#include "ui/canvas/ui_camera.h"

namespace board {

using engine::LoadError;
using nlohmann::json;

// ---- designer data ----

namespace {

using codec::fields::Index;
using codec::fields::RequiredList;
using codec::fields::Seconds;

// Stops at the first bad field and returns its path and reason, so no half-read config gets out.
// The list of animated goals, the speed and the delay must be present, while the sounds may be
// left out.
engine::Result<GoalAnimatorConfig> ReadAnimatorConfig(const json& c) {
  GoalAnimatorConfig config;
  auto animatedList = RequiredList(c, "_animatedGoals");
  if (!animatedList) return std::move(animatedList.Error());
  const json* animated = *animatedList;
  for (std::size_t i = 0; i < animated->size(); ++i) {
    auto goal = codec::KindValue((*animated)[i], GoalKinds());
    if (!goal) return LoadError::At(Index("_animatedGoals", i), goal.Error().reason);
    config._animatedGoals.push_back(*goal);
  }
  if (const auto it = c.find("_sounds"); it != c.end()) {
    if (!it->is_array()) return LoadError::At("_sounds", "not a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& row = (*it)[i];
      const std::string field = Index("_sounds", i);
      if (!row.is_object()) return LoadError::At(field, "not an object");
      auto goal = codec::fields::Kind(row, "_goalType", GoalKinds());
      if (!goal) return std::move(goal.Error()).Under(field);
      const auto audio = codec::fields::Whole(row, "_audio");
      if (!audio || *audio < 1) return LoadError::At(field + "._audio", "missing or not a sound number (from 1)");
      config._sounds.push_back({*goal, static_cast<ECoreAudio>(*audio)});
    }
  }
  auto speed = Seconds(c, "_movementSpeed");
  if (!speed) return std::move(speed.Error());
  // The speed is checked here because a flight at zero would never reach the panel.
  if (*speed <= 0.0f) return LoadError::At("_movementSpeed", "must be above 0");
  config._movementSpeed = *speed;
  auto delay = Seconds(c, "_delayMovement");
  if (!delay) return std::move(delay.Error());
  config._delayMovement = *delay;
  return config;
}

}  // namespace

// The animator section is required and the icon section optional. An error from a nested reader is
// put under its section's path, so the message leads to the exact field in the content.
engine::Result<GoalsContent> ReadGoalsContent(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& root = *kept;
  if (!root.is_object()) return LoadError::At({}, "not a JSON object");
  GoalsContent content;
  const auto animator = root.find("GoalAnimatorConfigDatabaseAsset");
  if (animator == root.end() || !animator->is_object())
    return LoadError::At("GoalAnimatorConfigDatabaseAsset", "missing or not an object");
  const auto config = animator->find("_goalAnimatorConfig");
  if (config == animator->end() || !config->is_object())
    return LoadError::At("GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig", "missing or not an object");
  auto read = ReadAnimatorConfig(*config);
  if (!read) return std::move(read.Error()).Under("GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig");
  content.AnimatorConfig = std::move(*read);

  const auto icons = root.find("GoalIconDatabaseAsset");
  // Without an icon section the content is still valid and its icon list stays empty.
  if (icons == root.end()) return content;
  if (!icons->is_object()) return LoadError::At("GoalIconDatabaseAsset", "must be an object");
  auto rowList = RequiredList(*icons, "_icons");
  if (!rowList) return std::move(rowList.Error()).Under("GoalIconDatabaseAsset");
  const json* rows = *rowList;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    const std::string field = "GoalIconDatabaseAsset." + Index("_icons", i);
    if (!row.is_object()) return LoadError::At(field, "not an object");
    auto goal = codec::fields::Kind(row, "Goal", GoalKinds());
    if (!goal) return std::move(goal.Error()).Under(field);
    const auto sprite = codec::fields::Text(row, "IconReference");
    if (!sprite || sprite->empty()) return LoadError::At(field + ".IconReference", "missing or not a sprite path");
    content.Icons._icons.push_back({*goal, *sprite});
  }
  return content;
}

// ---- GoalAnimator ----

GoalAnimator::GoalAnimator(ILevelGoalPanel* levelGoalPanel, ILevelGoalModel& levelGoalModel,
                           IGoalVisualEffectsFactory* goalVisualEffectsFactory, IGoalIconProvider& goalIconProvider,
                           ICoreAudioController& coreAudioController, ui::IUICamera* uiCamera,
                           app::IFiberManager& fibers, const engine::ITimeSource& time, GoalAnimatorConfig config)
    : _levelGoalPanel(levelGoalPanel),
      _levelGoalModel(levelGoalModel),
      _goalVisualEffectsFactory(goalVisualEffectsFactory),
      _goalIconProvider(goalIconProvider),
      _coreAudioController(coreAudioController),
      _uiCamera(uiCamera),
      _fibers(fibers),
      _time(time),
      _config(std::move(config)) {
  // When two rows name the same kind, the later sound replaces the earlier one.
  for (const GoalAudioData& row : _config.Sounds()) _sounds[row.GoalType()] = row.Audio();
}

GoalAnimator::~GoalAnimator() { _alive.End(); }

double GoalAnimator::Now() const { return _time.TimeSinceStart(); }

std::int32_t GoalAnimator::GetAnimationsCount(EGoalType goal) const {
  // Counts how often the config lists the kind, not flights in the air. Callers here need only
  // zero or not zero: zero means the icon lands at once.
  return static_cast<std::int32_t>(std::count(_config.AnimatedGoals().begin(), _config.AnimatedGoals().end(), goal));
}

bool GoalAnimator::HaveAnimations() const {
  const double now = Now();
  // Only icons held back by a burst have a start time ahead of now. One already flying is not
  // counted here, though ActiveAnimationsCount still includes it.
  return std::any_of(_animations.begin(), _animations.end(),
                     [now](const AnimationData& a) { return a.StartTime > now; });
}

void GoalAnimator::AnimateGoal(engine::Vec3 from, IGoalModel& target, EGoalType goalToFill, std::int32_t inverse,
                               std::function<void()> onFinish) {
  // A plaid's own goal, or a kind that does not fly, changes where it stands.
  if (GetAnimationsCount(goalToFill) == 0 || &target != static_cast<IGoalModel*>(&_levelGoalModel)) {
    if (onFinish) onFinish();
    return;
  }
  GoalEffectData data;
  data.Position = from;
  data.Rotation = {0.0f, 0.0f, 0.0f};
  data.StartScale = {1.0f, 1.0f, 1.0f};
  data.EndScale = {0.0f, 0.0f, 0.0f};
  // Without a panel the index is 0; the second overload then lands the icon before the index is
  // used.
  data.GoalIndex = _levelGoalPanel ? _levelGoalPanel->GetGoalIndex(goalToFill) : 0;
  data.Inverse = inverse;
  // The sprite may be answered after this animator is gone, so the callback tests the watch before
  // it touches any member. The target is captured by reference and must live until the answer
  // comes.
  auto alive = _alive.Watch();
  _goalIconProvider.GetSpriteAsync(
      goalToFill, [this, alive, data, &target, goalToFill, onFinish = std::move(onFinish)](const std::string& sprite) {
        if (!alive) return;
        GoalEffectData withSprite = data;
        withSprite.SetSprite(sprite);
        AnimateGoal(withSprite, target, goalToFill, onFinish);
      });
}

// Starts the flight itself. The caller's EndScale is replaced below, and its Inverse too when the
// icon joins a burst.
void GoalAnimator::AnimateGoal(const GoalEffectData& data, IGoalModel& target, EGoalType goalToFill,
                               std::function<void()> onFinish) {
  GoalVisualEffectView* view =
      _levelGoalPanel && _goalVisualEffectsFactory ? _goalVisualEffectsFactory->CreateMovement(goalToFill) : nullptr;
  if (!view) {
    // Nothing to fly with: the icon lands where it starts.
    PlayStartSound(goalToFill, 0.0f);
    if (onFinish) onFinish();
    return;
  }
  const engine::Vec3 endPosition = _levelGoalPanel->GetGoalCenter(goalToFill);
  AnimationData record;
  // The weak reference is for calling the view, since it can tell when the view is gone. The raw
  // pointer serves only as an identity that Arrived compares and is never followed.
  record.Effect = view->Owner().Weak(view);
  record.EffectId = view;
  record.EffectData = data;
  // An icon for the level's own goals ends at the size of its panel icon; one for another model
  // ends at scale 1.
  record.EffectData.EndScale = &target == static_cast<IGoalModel*>(&_levelGoalModel)
                                   ? _levelGoalPanel->GetGoalWorldSize(goalToFill)
                                   : engine::Vec3{1.0f, 1.0f, 1.0f};
  const double now = Now();
  record.StartTime = now;
  record.GoalToFill = goalToFill;

  // The search runs from the newest flight back. sameKind is the latest flight of this kind,
  // wherever it started. related is the latest that either has this kind or started within 0.1
  // units, so icons of different kinds leaving one spot also form a burst.
  const AnimationData* sameKind = nullptr;
  const AnimationData* related = nullptr;
  for (auto it = _animations.rbegin(); it != _animations.rend(); ++it) {
    const bool same = it->GoalToFill == goalToFill;
    if (same && !sameKind) sameKind = &*it;
    const engine::Vec3 d = it->EffectData.Position - data.Position;
    if (!related && (same || std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.1f)) related = &*it;
    if (sameKind && related) break;
  }
  // These defaults are for an icon that flies alone: it leaves at once and its view picks the side
  // to curve to.
  float delay = 0.0f;
  bool sharePosition = false;
  bool sameMovement = false;
  std::int32_t definedDirection = 0;
  // Icons that start together leave one after another and curve alike.
  if (related && now < related->StartTime + _config.DelayMovement()) {
    record.EffectData.Inverse = related->EffectData.Inverse;
    // Each icon queues behind the latest related one, not behind the first. With a delay of 0.08,
    // three icons asked for at time 0 start at 0, 0.08 and 0.16.
    record.StartTime = related->StartTime + _config.DelayMovement();
    delay = static_cast<float>(record.StartTime - now);
    sharePosition = true;
    if (sameKind) {
      sameMovement = true;
      // The view may be gone while its record is still listed, so the direction is read only if
      // the weak reference still resolves.
      if (GoalVisualEffectView* other = sameKind->Effect.Get()) definedDirection = other->GetFlyDirection();
    }
  }
  PlayStartSound(goalToFill, delay);
  // The push can move the list's storage, so sameKind and related must not be read after it. It
  // comes before Initialize, so the record is already there for Arrived to find.
  _animations.push_back(record);
  const GoalEffectData handed = record.EffectData;
  view->Initialize(
      handed, endPosition, delay, _config.MovementSpeed(), sharePosition, sameMovement,
      _uiCamera ? _uiCamera->Source() : nullptr, definedDirection,
      [this, onFinish = std::move(onFinish)](GoalVisualEffectView& arrived) { Arrived(arrived, onFinish); });
}

void GoalAnimator::PlayStartSound(EGoalType goal, float delay) {
  const auto sound = _sounds.find(goal);
  if (sound == _sounds.end()) return;
  if (delay <= 0.0f) {
    _coreAudioController.PlaySound(sound->second);
    return;
  }
  // The delayed call captures the audio controller and not this animator, so it does not depend on
  // the animator still being there. The controller has to outlive the wait.
  ICoreAudioController& audio = _coreAudioController;
  const ECoreAudio clip = sound->second;
  _fibers.StartAfterTimeout(delay, [&audio, clip] { audio.PlaySound(clip); });
}

void GoalAnimator::Arrived(GoalVisualEffectView& view, const std::function<void()>& onFinish) {
  const auto it = std::find_if(_animations.begin(), _animations.end(),
                               [&view](const AnimationData& a) { return a.EffectId == &view; });
  // A flight that was stopped no longer counts.
  if (it == _animations.end()) return;
  _animations.erase(it);
  // Leaves the list first, so a victory check from the landing sees it gone.
  const std::function<void()> finish = onFinish;
  if (finish) finish();
  // Deactivated last, so the view is still active while the landing runs.
  view.Deactivate();
}

void GoalAnimator::StopAllAnimations() {
  // The list is emptied before any view is touched. An arrival reported during Stop then finds no
  // record in Arrived and cannot land its goal.
  std::vector<AnimationData> stopped;
  stopped.swap(_animations);
  for (AnimationData& record : stopped) {
    if (GoalVisualEffectView* view = record.Effect.Get()) {
      view->Stop();
      view->Deactivate();
    }
  }
}

// ---- GoalIconProvider ----

GoalIconProvider::GoalIconProvider(const GoalIconDatabaseAsset& icons) {
  // A kind listed twice keeps the sprite of its last row.
  for (const GoalIconData& row : icons.Icons()) _icons[row.Goal] = row.IconReference;
}

// Answers before it returns, so a caller must be ready for its callback to run inside this call.
// An empty callback is ignored.
void GoalIconProvider::GetSpriteAsync(EGoalType goal, SpriteCallback callback) {
  if (!callback) return;
  const auto it = _icons.find(goal);
  callback(it != _icons.end() ? it->second : std::string());
}

// ---- GoalViewDataController ----

GoalViewDataController::GoalViewDataController(ILevelModel& levelModel)
    : _onBlockDestroy(levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { _blocks.erase(&block); })) {}

// The set holds bare addresses that are only compared. The destroy subscription erases a block's
// address when it goes, so a later block at the same address is not taken for it. The subscription
// is dropped before the set is cleared.
void GoalViewDataController::Dispose() {
  _onBlockDestroy.Reset();
  _blocks.clear();
}

// ---- GoalViewController ----

void GoalViewController::AnimationDecreaseGoal(engine::Vec3 from, EGoalType goal) {
  // One icon stands for one unit, so the change is -1 whatever the amount left.
  FlyGoalChange(_goalDataController, _goalAnimator, from, goal, -1);
}

}  // namespace board
