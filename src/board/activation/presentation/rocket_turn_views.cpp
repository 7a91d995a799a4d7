#include "board/activation/presentation/rocket_turn_views.h"

#include "board/model/block_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"

namespace board {

namespace {

// The new rocket starts where the old one stood: a quarter turn from its own rotation.
constexpr engine::Vec3 kTurnFrom{0.0f, 0.0f, 90.0f};

engine::Vec3 TurnLerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

void RocketTurnViews::ShowTurn(const IBlockModel& rocket, float progress) {
  Turn& turn = _turns[&rocket];
  if (turn.View == nullptr && !rocket.Destroyed()) {
    turn.View = _levelView.GetBlockView(rocket);
    if (turn.View != nullptr) turn.ToRotation = turn.View->Rotation();
  }
  if (turn.View == nullptr) return;
  if (rocket.Destroyed() || _levelView.GetBlockView(rocket) != turn.View) {
    turn.View = nullptr;
    return;
  }
  turn.View->SetRotation(TurnLerp(kTurnFrom, turn.ToRotation, progress));
}

}  // namespace board
