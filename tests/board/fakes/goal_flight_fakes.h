#pragma once
// Stand-ins around the goal counting: an icon animator whose icons land only when the
// test says so, and activation controllers and a block-clip waiter that the test drives.

#include <cstdint>
#include <functional>
#include <vector>

#include "board/activation/block_activation.h"
#include "board/model/level_goal_model.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/goal_animator.h"
namespace board::goal_testing {

class LandOnCommandAnimator : public IGoalAnimator {
 public:
  struct Flight {
    engine::Vec3 from;
    IGoalModel* target;
    EGoalType goal;
    std::int32_t inverse;
    std::function<void()> onFinish;
    bool withRecord;
  };

  std::int32_t ActiveAnimationsCount() const override { return static_cast<std::int32_t>(flights.size()); }
  std::int32_t GetAnimationsCount(EGoalType) const override { return 1; }
  void AnimateGoal(engine::Vec3 from, IGoalModel& target, EGoalType goal, std::int32_t inverse,
                   std::function<void()> onFinish) override {
    flights.push_back({from, &target, goal, inverse, std::move(onFinish), false});
    kinds.push_back(goal);
  }
  void AnimateGoal(const GoalEffectData& data, IGoalModel& target, EGoalType goal,
                   std::function<void()> onFinish) override {
    flights.push_back({data.Position, &target, goal, data.Inverse, std::move(onFinish), true});
    kinds.push_back(goal);
  }
  // The oldest icon lands: it leaves the list before its landing is applied.
  void LandFirst() {
    Flight f = std::move(flights.front());
    flights.erase(flights.begin());
    if (f.onFinish) f.onFinish();
  }
  void LandAll() {
    while (!flights.empty()) LandFirst();
  }
  // How many icons of a kind were started, landed or not.
  int StartedOf(EGoalType goal) const {
    int n = 0;
    for (EGoalType g : kinds) n += g == goal;
    return n;
  }

  std::vector<Flight> flights;
  // Every kind started, in order.
  std::vector<EGoalType> kinds;
};

class RaisingSingleActivation : public IBlockSingleActivationController {
 public:
  bool CanActivate(const IBlockModel&) const override { return true; }
  bool TryActivate(IBlockModel& model) override {
    OnSingleActivation.Raise(model);
    return true;
  }
};

class RaisingDoubleActivation : public IBlockDoubleActivationController {
 public:
  bool TryInteract(IBlockModel& a, IBlockModel& b) override {
    OnDoubleActivation.Raise(a, b);
    return true;
  }
};

// Clips start (or not, as the test sets) and end when the test says.
class CommandedClipWaiter : public IBlockWaiteAnimationAnimator {
 public:
  bool Animate(IBlockModel&, std::function<void()> onEnded) override { return Start(std::move(onEnded)); }
  bool Animate(IBlockModel&, EBlockAnimationType animation, bool waitDestroy, std::function<void()> onEnded) override {
    clips.push_back(animation);
    waits.push_back(waitDestroy);
    return Start(std::move(onEnded));
  }
  void EndAll() {
    auto ending = std::move(pending);
    pending.clear();
    for (auto& f : ending) f();
  }

  bool clipsStart = true;
  std::vector<EBlockAnimationType> clips;
  std::vector<bool> waits;
  std::vector<std::function<void()>> pending;

 private:
  bool Start(std::function<void()> onEnded) {
    if (!clipsStart) return false;
    pending.push_back(std::move(onEnded));
    return true;
  }
};

}  // namespace board::goal_testing
