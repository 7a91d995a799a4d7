#pragma once
// Turns the view of a rocket swapped for one of the other direction: from a quarter turn
// back to its own rotation, as far as the rules' turn has gone. A view that goes, or is
// replaced, during the turn is dropped; a later view of the same rocket is picked up.

#include <unordered_map>

#include "board/activation/chain/bomb_damage_bomb.h"
#include "engine/scene/math.h"

namespace board {

class IBlockView;
class ILevelViewController;

class RocketTurnViews : public IRocketTurnView {
 public:
  explicit RocketTurnViews(const ILevelViewController& levelView) : _levelView(levelView) {}

  void ShowTurn(const IBlockModel& rocket, float progress) override;
  void EndTurn(const IBlockModel& rocket) override { _turns.erase(&rocket); }
  void EndAllTurns() override { _turns.clear(); }

 private:
  struct Turn {
    IBlockView* View = nullptr;
    engine::Vec3 ToRotation;
  };

  const ILevelViewController& _levelView;
  std::unordered_map<const IBlockModel*, Turn> _turns;
};

}  // namespace board
