#pragma once
// The goals panel at the top of the level: the level number, the moves left (shaking
// once they run low) and one slot per goal with its icon and the amount still needed,
// reacting when a goal goes down. It also tells the flying goal icons where each goal's
// slot is and how large its icon is. And the builder that fills any list of goal slots
// (this panel, the targets, buy-moves and quit windows) with the level's goals.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/level_enums.h"
#include "board/model/level_loading.h"
#include "board/ports/goal_panel.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "ui/windows/panel_base.h"

namespace ui {
class IUICamera;
}

namespace board {

class CoreLevelGoalsPanelView;
class ICoreGoalPanelMinionView;
class IGoalIconProvider;
class ILevelGoalModel;
class ILevelModel;
class IGoalModel;

// ---- designer data ----

class IGoalPanelAnimationsDataProvider {
 public:
  virtual ~IGoalPanelAnimationsDataProvider() = default;
  // The slot's reaction clip when the kind's amount goes down.
  virtual std::string GetAnimationName(EGoalType goalType) = 0;
};

struct GoalPanelAnimationsData {
  EGoalType GoalType = EGoalType::None;
  std::string AnimationName;
};

class GoalPanelAnimationsDatabaseAsset : public IGoalPanelAnimationsDataProvider {
 public:
  GoalPanelAnimationsDatabaseAsset() = default;
  GoalPanelAnimationsDatabaseAsset(std::string defaultAnimationName, std::vector<GoalPanelAnimationsData> rows)
      : _defaultAnimationName(std::move(defaultAnimationName)), _goalPanelAnimationsDatas(std::move(rows)) {}
  // A kind without a row plays the default reaction.
  std::string GetAnimationName(EGoalType goalType) override;

 private:
  std::string _defaultAnimationName;
  std::vector<GoalPanelAnimationsData> _goalPanelAnimationsDatas;
  std::unordered_map<EGoalType, std::string> _goalPanelAnimations;
  bool _built = false;
};

struct GoalPanelMovesAnimationConfig {
  // Moves left at and below which the counter shakes.
  std::int32_t _triggerMoves = 5;
  std::int32_t TriggerMoves() const { return _triggerMoves; }
};

// Both records of content/board/goal_panel.json.
struct GoalPanelSettings {
  GoalPanelAnimationsDatabaseAsset animations;
  GoalPanelMovesAnimationConfig moves;
};

// "_triggerMoves", "_defaultAnimationName" and "_goalPanelAnimationsDatas"
// ({"GoalType": number, "AnimationName"}; each kind once).
engine::Result<GoalPanelSettings> ParseGoalPanelSettings(const std::string& text, const std::string& source);

// ---- the panel ----

class CoreLevelGoalsPanelViewMovesAnimator : public ICoreLevelGoalsPanelViewMovesAnimator {
 public:
  CoreLevelGoalsPanelViewMovesAnimator(CoreLevelGoalsPanelView& view, const GoalPanelMovesAnimationConfig& config)
      : _view(view), _config(config) {}
  // Writes the number; shakes at or below the threshold while active, else stops and
  // rewinds the shake.
  void AnimateMovesChange(std::int32_t amount) override;
  // Takes effect at the next change of the moves.
  void SetActive(bool active) override { _isEnabled = active; }

 private:
  CoreLevelGoalsPanelView& _view;
  GoalPanelMovesAnimationConfig _config;
  bool _isEnabled = true;
};

class LevelRemainingGoalsViewBuilder : public ILevelRemainingGoalsViewBuilder {
 public:
  LevelRemainingGoalsViewBuilder(IGoalIconProvider& goalIconProvider, ILevelGoalModel& levelGoalModel)
      : _goalIconProvider(goalIconProvider), _levelGoalModel(levelGoalModel) {}
  void Build(const std::vector<IPlayLevelGoalView*>& views) override;

 private:
  IGoalIconProvider& _goalIconProvider;
  ILevelGoalModel& _levelGoalModel;
  // The newest icon request of each slot.
  std::unordered_map<const IPlayLevelGoalView*, std::uint64_t> _requests;
};

class CoreLevelGoalsPanel : public ui::AbstractPanel,
                            public ILevelGoalPanel,
                            public ILevelLoadingEnd,
                            public engine::IDisposable {
 public:
  // `camera` draws the flights (nullptr: the world is the canvas's own).
  CoreLevelGoalsPanel(CoreLevelGoalsPanelView& view, ILevelModel& levelModel, ILevelContextProvider& levelContext,
                      ILevelGoalModel& levelGoalModel, ILevelRemainingGoalsViewBuilder& remainingGoalsViewBuilder,
                      ICoreLevelGoalsPanelViewMovesAnimator& movesAnimator,
                      IGoalPanelAnimationsDataProvider& animationsDataProvider,
                      ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider, ui::IUICamera* camera = nullptr);

  ui::EPanelType Type() const override { return ui::EPanelType::Goals; }

  std::int32_t GetGoalIndex(EGoalType goal) const override;
  // A kind without a slot (not a goal, or beyond the layout's slots) answers the moves
  // counter's place and size 0: an icon flying there shrinks onto the panel.
  engine::Vec3 GetGoalCenter(EGoalType goal) const override;
  engine::Vec3 GetGoalWorldSize(EGoalType goal) const override;
  engine::Vec3 MovesPosition() const override;

  void OnLevelLoadingEnd() override;
  void Dispose() override;

 private:
  ICoreGoalPanelMinionView* Slot(EGoalType goal) const;
  void BuildSlots();
  void GoalAmountChanged(EGoalType goal, std::int32_t delta);

  CoreLevelGoalsPanelView& _view;
  ILevelModel& _levelModel;
  ILevelContextProvider& _levelContext;
  ILevelGoalModel& _levelGoalModel;
  ILevelRemainingGoalsViewBuilder& _remainingGoalsViewBuilder;
  ICoreLevelGoalsPanelViewMovesAnimator& _movesAnimator;
  IGoalPanelAnimationsDataProvider& _animationsDataProvider;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
