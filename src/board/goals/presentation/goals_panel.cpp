/*
 * Keeps the goals panel in step with the level's goal model and reads the panel's designer data.
 * Model events drive the panel: a new goal set refills the slots, a change of moves goes through
 * the moves animator, and a changed amount updates one slot and may play its reaction. A goal's
 * slot is found by its position in the model's goal list, and the slot builder fills slots in that
 * same order, so the two must stay aligned. Flying icons ask the same lookup for their target.
 */
#include "board/goals/presentation/goals_panel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_panel_view.h"
#include "board/model/content_kinds.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "engine/core/record_codec.h"

namespace board {

using nlohmann::json;

// ---- designer data ----

std::string GoalPanelAnimationsDatabaseAsset::GetAnimationName(EGoalType goalType) {
  // The rows become a map at the first question and are not read again. For a repeated kind
  // emplace would keep the first row, though the parser already refuses repeats.
  if (!_built) {
    for (const auto& row : _goalPanelAnimationsDatas) _goalPanelAnimations.emplace(row.GoalType, row.AnimationName);
    _built = true;
  }
  auto it = _goalPanelAnimations.find(goalType);
  return it != _goalPanelAnimations.end() ? it->second : _defaultAnimationName;
}

engine::Result<GoalPanelSettings> ParseGoalPanelSettings(const std::string& text, const std::string& source) {
  auto fail = [&](std::string field, std::string reason) {
    return engine::LoadError{source, std::move(field), std::move(reason)};
  };
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // next check catches both broken JSON and a wrong top level.
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return fail("", "expected a JSON object");
  GoalPanelSettings out;
  const auto trigger = codec::fields::Whole(doc, "_triggerMoves");
  if (!trigger) return fail("_triggerMoves", "expected a whole number of moves");
  out.moves._triggerMoves = *trigger;
  const auto fallback = codec::fields::Text(doc, "_defaultAnimationName");
  if (!fallback) return fail("_defaultAnimationName", "expected the name of a clip");
  std::vector<GoalPanelAnimationsData> rows;
  // The list may be absent, which leaves each kind with the default clip; if present it has to be
  // an array.
  if (const auto list = doc.find("_goalPanelAnimationsDatas"); list != doc.end()) {
    if (!list->is_array()) return fail("_goalPanelAnimationsDatas", "expected a list");
    std::set<EGoalType> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& row = (*list)[i];
      // Errors carry the row's place, for example "_goalPanelAnimationsDatas[2].GoalType" for the
      // third row.
      const std::string at = "_goalPanelAnimationsDatas[" + std::to_string(i) + "]";
      if (!row.is_object()) return fail(at, "expected an object");
      const auto goal = codec::fields::Kind(row, "GoalType", GoalKinds());
      if (!goal) return fail(at + "." + goal.Error().field, goal.Error().reason);
      const auto name = codec::fields::Text(row, "AnimationName");
      if (!name || name->empty()) return fail(at + ".AnimationName", "expected the name of a clip");
      if (!seen.insert(*goal).second) return fail(at + ".GoalType", "this goal kind has a row already");
      rows.push_back({*goal, *name});
    }
  }
  out.animations = GoalPanelAnimationsDatabaseAsset(*fallback, std::move(rows));
  return out;
}

// ---- moves counter ----

void CoreLevelGoalsPanelViewMovesAnimator::AnimateMovesChange(std::int32_t amount) {
  _view.SetMoves(std::to_string(amount));
  // With a threshold of 5, a change to 6 stops the shake, 5 starts it and 4 starts it again from
  // the beginning. While disabled the flag is false at any amount, so a running shake stops too.
  _view.PlayShakeAnimation(amount <= _config.TriggerMoves() && _isEnabled);
}

// ---- remaining goals ----

void LevelRemainingGoalsViewBuilder::Build(const std::vector<IPlayLevelGoalView*>& views) {
  std::size_t index = 0;
  for (EGoalType goal : _levelGoalModel.Goals()) {
    // Goals beyond the last slot are not shown, which matches Slot answering null for them.
    if (index >= views.size()) break;
    IPlayLevelGoalView* view = views[index++];
    // A null entry still uses up its index, so the goals after it keep the slots that the panel's
    // lookup expects.
    if (!view) continue;
    view->SetVisible(true);
    // A slot may go with its window before a late icon arrives, and a later build may
    // have given it another goal: only the newest request of a live slot is shown.
    engine::WeakRef<engine::GameObject> alive;
    // Only a view that is a scene component can be watched. The watched flag tells a view that had
    // no object to watch from one whose object has since died; without it the icons of plain views
    // would be dropped.
    if (auto* component = dynamic_cast<engine::Component*>(view)) alive = component->Owner().Weak();
    const bool watched = alive.Alive();
    // The number is raised before asking, since the answer may come at once. If goal A is request
    // 1 and a rebuild asks for goal B as request 2, A's late icon finds 2 stored and is ignored.
    const std::uint64_t request = ++_requests[view];
    _goalIconProvider.GetSpriteAsync(goal, [this, view, alive, watched, request](const std::string& sprite) {
      if (watched && !alive.Alive()) return;
      if (_requests[view] != request) return;
      view->SetIcon(sprite);
    });
    view->SetAmount(_levelGoalModel.GetGoalAmountLeft(goal));
  }
  // Slots left over from a longer goal list, or never needed, are hidden.
  for (; index < views.size(); ++index)
    if (views[index]) views[index]->SetVisible(false);
}

// ---- panel ----

CoreLevelGoalsPanel::CoreLevelGoalsPanel(CoreLevelGoalsPanelView& view, ILevelModel& levelModel,
                                         ILevelContextProvider& levelContext, ILevelGoalModel& levelGoalModel,
                                         ILevelRemainingGoalsViewBuilder& remainingGoalsViewBuilder,
                                         ICoreLevelGoalsPanelViewMovesAnimator& movesAnimator,
                                         IGoalPanelAnimationsDataProvider& animationsDataProvider,
                                         ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider,
                                         ui::IUICamera* camera)
    : ui::AbstractPanel(static_cast<ui::AbstractPanelView*>(&view), panelAttachSettingsProvider),
      _view(view),
      _levelModel(levelModel),
      _levelContext(levelContext),
      _levelGoalModel(levelGoalModel),
      _remainingGoalsViewBuilder(remainingGoalsViewBuilder),
      _movesAnimator(movesAnimator),
      _animationsDataProvider(animationsDataProvider) {
  _view.SetCamera(camera);
  _subscriptions += _levelGoalModel.OnGoalsSet.Subscribe([this](IGoalModel&) { BuildSlots(); });
  _subscriptions += _levelGoalModel.OnMovesChange.Subscribe(
      [this](ILevelGoalModel&) { _movesAnimator.AnimateMovesChange(_levelGoalModel.Moves()); });
  _subscriptions += _levelGoalModel.OnGoalAmountChange.Subscribe(
      [this](IGoalModel&, EGoalType goal, std::int32_t delta) { GoalAmountChanged(goal, delta); });
}

// A goal that is not in the list answers the list's length: with two goals the second gives 1 and
// a stranger gives 2.
std::int32_t CoreLevelGoalsPanel::GetGoalIndex(EGoalType goal) const {
  std::int32_t index = 0;
  for (EGoalType kind : _levelGoalModel.Goals()) {
    if (kind == goal) break;
    ++index;
  }
  return index;
}

ICoreGoalPanelMinionView* CoreLevelGoalsPanel::Slot(EGoalType goal) const {
  const auto goals = _levelGoalModel.Goals();
  // Membership is checked first because a stranger's index can still be a real slot: with two
  // goals and four slots, index 2 would pick a hidden one.
  if (std::find(goals.begin(), goals.end(), goal) == goals.end()) return nullptr;
  const auto slots = _view.Goals();
  const auto index = static_cast<std::size_t>(GetGoalIndex(goal));
  return index < slots.size() ? slots[index] : nullptr;
}

engine::Vec3 CoreLevelGoalsPanel::GetGoalCenter(EGoalType goal) const {
  const ICoreGoalPanelMinionView* slot = Slot(goal);
  return slot ? slot->IconPosition() : MovesPosition();
}

engine::Vec3 CoreLevelGoalsPanel::GetGoalWorldSize(EGoalType goal) const {
  const ICoreGoalPanelMinionView* slot = Slot(goal);
  return slot ? slot->IconWorldSize() : engine::Vec3{0.0f, 0.0f, 1.0f};
}

engine::Vec3 CoreLevelGoalsPanel::MovesPosition() const { return _view.MovesPosition(); }

void CoreLevelGoalsPanel::OnLevelLoadingEnd() {
  const LevelData* level = _levelModel.CurrentData();
  if (!level) return;
  // The layout has to be chosen before BuildSlots, as the view's Goals answers the current
  // layout's slots only.
  _view.SetVariant(static_cast<std::int32_t>(level->Difficulty));
  _movesAnimator.AnimateMovesChange(_levelGoalModel.Moves());
  _view.SetLevelNumber(std::to_string(_levelContext.GetLevelNumber()));
  BuildSlots();
}

void CoreLevelGoalsPanel::BuildSlots() {
  const auto slots = _view.Goals();
  // The iterator pair converts each pointer to the base slot type, since a vector of derived
  // pointers does not convert by itself.
  _remainingGoalsViewBuilder.Build({slots.begin(), slots.end()});
}

void CoreLevelGoalsPanel::GoalAmountChanged(EGoalType goal, std::int32_t delta) {
  ICoreGoalPanelMinionView* slot = Slot(goal);
  if (!slot) return;
  // The amount is read again from the model rather than worked out from delta, which only decides
  // whether the reaction plays; a rise changes the number alone.
  slot->SetAmount(_levelGoalModel.GetGoalAmountLeft(goal));
  if (delta < 0) slot->PlayAnimation(_animationsDataProvider.GetAnimationName(goal));
}

// The handlers capture this, so dropping the subscriptions keeps the model from calling a panel
// that is gone.
void CoreLevelGoalsPanel::Dispose() { _subscriptions.Clear(); }

}  // namespace board
