#pragma once
// What the play window asks of the battle pass for the levels played now.

#include <cstdint>

namespace board {

// The battle pass's points multiplier for the levels played now (1 when none); the
// battle pass's saved season answers it.
class IBattlePassPointsModifier {
 public:
  virtual ~IBattlePassPointsModifier() = default;
  virtual std::int32_t PointsModifier() const = 0;
};

// A scene without a running battle pass earns its points unchanged.
class UnitBattlePassPointsModifier : public IBattlePassPointsModifier {
 public:
  std::int32_t PointsModifier() const override { return 1; }
};

}  // namespace board
