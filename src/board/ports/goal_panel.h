#pragma once
// Where the goals panel shows each goal and the moves counter, for the icons that fly
// there and the tutorials that point there; and the builder that fills any list of goal
// slots (panel, targets, buy-moves and quit windows) with the level's remaining goals.

#include <cstdint>
#include <vector>

#include "board/model/level_enums.h"
#include "engine/scene/math.h"

namespace board {

class IPlayLevelGoalView;

class IGoalPanel {
 public:
  virtual ~IGoalPanel() = default;
  // How many goals come before the kind in the goal model's order.
  virtual std::int32_t GetGoalIndex(EGoalType goal) const = 0;
  // World position of the slot's icon.
  virtual engine::Vec3 GetGoalCenter(EGoalType goal) const = 0;
  // World width and height of the slot's icon, depth 1.
  virtual engine::Vec3 GetGoalWorldSize(EGoalType goal) const = 0;
};

class ILevelGoalPanel : public IGoalPanel {
 public:
  virtual engine::Vec3 MovesPosition() const = 0;
};

// The moves counter's change animation; the completion switches it off while it spends
// the leftover moves.
class ICoreLevelGoalsPanelViewMovesAnimator {
 public:
  virtual ~ICoreLevelGoalsPanelViewMovesAnimator() = default;
  virtual void AnimateMovesChange(std::int32_t amount) = 0;
  virtual void SetActive(bool active) = 0;
};

class ILevelRemainingGoalsViewBuilder {
 public:
  virtual ~ILevelRemainingGoalsViewBuilder() = default;
  // Shows the level's goals in order, one per view, with the amounts still needed (a
  // met goal keeps its view, showing it done); the views left over are hidden.
  virtual void Build(const std::vector<IPlayLevelGoalView*>& views) = 0;
};

}  // namespace board
