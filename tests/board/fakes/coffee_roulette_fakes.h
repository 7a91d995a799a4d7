#pragma once
// Stand-ins for the coffee level's and the roulettes' tests: a liquid animator and a clip
// waiter that finish on their own after a few fixed steps (so a board settles) and keep
// what they were asked, a goal store that still needs roulettes, and a goal-icon sender
// that keeps where its icons left from.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/main_loop.h"
#include "board/fakes/goal_fakes.h"
#include "board/model/block_model.h"
#include "board/objects/coffee/coffee_level.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/goal_animator.h"
namespace board::testing {

// Each row lands 0.1 s after it was asked (0.14 s with the start delay).
class ScriptedCoffeeAnimator : public ICoffeeAnimator, public app::IOrderUpdatable {
 public:
  struct Call {
    std::int32_t level;
    bool delay;
    bool operator==(const Call&) const = default;
  };
  void Animate(std::int32_t level, bool delay, std::function<void()> callback) override {
    calls.push_back({level, delay});
    _callback = std::move(callback);
    _left = delay ? 0.14f : 0.1f;
  }
  std::int32_t Order() const override { return 3; }
  void CustomFixedUpdate(float deltaTime) override {
    if (_left <= 0.0f) return;
    _left -= deltaTime;
    if (_left > 0.0f) return;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
  }
  std::vector<Call> calls;

 private:
  std::function<void()> _callback;
  float _left = 0.0f;
};

// Starts every clip it is asked for (unless told not to) and ends it 0.1 s later.
class ScriptedClipWaits : public IBlockWaiteAnimationAnimator, public app::IOrderUpdatable {
 public:
  struct Call {
    Vector2Int cell;
    EBlockAnimationType kind;
    bool operator==(const Call&) const = default;
  };
  bool Animate(IBlockModel& block, std::function<void()> onEnded) override {
    return Animate(block, EBlockAnimationType::ON_IDLE, false, std::move(onEnded));
  }
  bool Animate(IBlockModel& block, EBlockAnimationType animation, bool, std::function<void()> onEnded) override {
    calls.push_back({block.Position(), animation});
    if (!startsClips) return false;
    if (onEnded) _pending.push_back({0.1f, std::move(onEnded)});
    return true;
  }
  std::int32_t Order() const override { return 3; }
  void CustomFixedUpdate(float deltaTime) override {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [left, onEnded] : pending) {
      left -= deltaTime;
      if (left > 0.0f)
        _pending.push_back({left, std::move(onEnded)});
      else
        onEnded();
    }
  }
  bool startsClips = true;
  std::vector<Call> calls;

 private:
  std::vector<std::pair<float, std::function<void()>>> _pending;
};

// Only the roulette goal, with the amount a test sets.
class RouletteGoalData : public GoalDataControllerStub {
 public:
  std::int32_t GetGoalAmount(EGoalType goal, bool) const override { return goal == EGoalType::Roulette ? left : 0; }
  using GoalDataControllerStub::GetGoalAmount;
  std::int32_t left = 0;
};

class RecordingGoalIcons : public IGoalViewController {
 public:
  void AnimationDecreaseGoal(engine::Vec3 from, EGoalType goal) override { flights.push_back({from, goal}); }
  std::vector<std::pair<engine::Vec3, EGoalType>> flights;
};

}  // namespace board::testing
