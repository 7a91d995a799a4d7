/*
 * Each fake answers a port call at once and keeps the arguments in public vectors and counters,
 * which a test reads afterwards. No time passes in here: flights report a duration without running
 * it, and merges hold their callbacks until FinishAll. Effects are real components on objects in a
 * private scene, while orbs and rays are plain structs owned by their factory. Pointers handed out
 * point into the fake, so it has to outlive the code under test.
 */
#pragma once
// Stand-ins for the presentation pieces the airplane and the rainbow draw through: pooled
// effects that record their kind, a flight animator with a fixed flight time, a two-block
// merge that calls back when told, the rainbow's orb and rays, and a rocket-obstacle switch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/activation/explosion/rocket_lines.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/block_movement_bezie_animator.h"
#include "board/ports/rainbow_visual_effects.h"
#include "board/ports/visual_effects.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace board::testing {

class FakeEffects : public IVisualEffectsFactory {
 public:
  FakeEffects() : _scene(_clock) {}
  // Recorded as untimed, as in CreateFromPoolPosition; the flag in made can be true only through
  // CreateFromPool.
  PoolableVisualEffect* CreateOne(EVisualEffectType effect) override { return Make(effect, false); }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool defuleTime) override {
    return Make(effect, defuleTime);
  }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType effect, engine::Vec3 postion) override {
    auto* e = Make(effect, false);
    e->SetPosition(postion);
    return e;
  }

  struct Made {
    EVisualEffectType type;
    bool timed;
    PoolableVisualEffect* effect;
  };
  std::vector<Made> made;

  // Kinds in order of creation, repeats and effects hidden since included.
  std::vector<EVisualEffectType> Types() const {
    std::vector<EVisualEffectType> types;
    for (const auto& m : made) types.push_back(m.type);
    return types;
  }
  // The effects of a kind still shown.
  int Active(EVisualEffectType type) const {
    int n = 0;
    for (const auto& m : made)
      if (m.type == type && m.effect->Owner().ActiveSelf()) ++n;
    return n;
  }

 private:
  // Makes a new object per call and reuses none, so the result is never null and made keeps one
  // entry per request.
  PoolableVisualEffect* Make(EVisualEffectType type, bool timed) {
    auto& object = _scene.CreateObject("effect");
    auto& effect = object.AddComponent<PoolableVisualEffect>();
    made.push_back({type, timed, &effect});
    return &effect;
  }

  // Declared before the scene, whose constructor takes it: members are built in declaration order
  // and destroyed in reverse.
  engine::FrameClock _clock;
  engine::Scene _scene;
};

class FakeFlights : public IBlockMovementBezieAnimator {
 public:
  // The time is read at each Animate call, so a test can change flightTime between flights.
  explicit FakeFlights(float time) : flightTime(time) {}
  // The callback is dropped, never called; a caller learns of the landing only by counting down
  // the returned time.
  float Animate(PoolableVisualEffect&, engine::Vec3 endPosition, const MovementLoopAnimationCurveData*,
                std::function<void()>) override {
    ends.push_back(endPosition);
    return flightTime;
  }
  float flightTime;
  std::vector<engine::Vec3> ends;
};

// Calls back only when the test finishes the merges.
class FakeTwoMerge : public IBlockTwoMergeAnimator {
 public:
  void AnimateMerge(engine::Vec3 center, const std::vector<IBlockModel*>& blocks,
                    std::function<void()> onMerged) override {
    centers.push_back(center);
    merged.push_back(blocks);
    pending.push_back(std::move(onMerged));
  }
  void FinishAll() {
    // The list is moved out first because a callback may start another merge, which would grow
    // pending during the loop. Such a merge waits for the next FinishAll.
    auto calls = std::move(pending);
    pending.clear();
    for (auto& call : calls) call();
  }
  std::vector<engine::Vec3> centers;
  std::vector<std::vector<IBlockModel*>> merged;
  std::vector<std::function<void()>> pending;
};

class FakeObstacles : public IRocketExplosionObstacleController {
 public:
  void DisableTime(IBlockModel& block) override { disabled.push_back(&block); }
  std::vector<IBlockModel*> disabled;
};

// The orb and the rays as plain objects the test can count.
class FakeRainbowEffects : public IRainbowVisualEffectFactory {
 public:
  struct Orb : RainbowActivationEffect {
    explicit Orb(FakeRainbowEffects& f) : owner(f) {}
    void SetPosition(engine::Vec3 p) override { position = p; }
    engine::Vec3 Position() const override { return position; }
    void SetColor(engine::Color c) override { color = c; }
    void End() override { ended = true; }
    // Lowers the count but leaves the orb in orbs, so its fields stay readable. After two
    // creations and one Destroy, orbs holds 2 and liveOrbs is 1; a second Destroy on the same orb
    // would lower it again.
    void Destroy() override { --owner.liveOrbs; }
    FakeRainbowEffects& owner;
    engine::Vec3 position;
    engine::Color color;
    bool ended = false;
  };
  struct Ray : RainbowRayMeshCreator {
    explicit Ray(FakeRainbowEffects& f) : owner(f) {}
    void SetPosition(engine::Vec3 p) override { start = p; }
    // Stores the end point and time without animating.
    void RunAnimationTarget(engine::Vec3 t, float time) override {
      target = t;
      growth = time;
    }
    void Destroy() override { --owner.liveRays; }
    FakeRainbowEffects& owner;
    engine::Vec3 start, target;
    float growth = 0.0f;
  };

  RainbowActivationEffect* CreateRainbowActivation() override {
    // Held by unique_ptr so the returned pointer stays valid when the vector grows.
    orbs.push_back(std::make_unique<Orb>(*this));
    ++liveOrbs;
    return orbs.back().get();
  }
  RainbowRayMeshCreator* CreateRainbowRayMeshCreator() override {
    rays.push_back(std::make_unique<Ray>(*this));
    ++liveRays;
    return rays.back().get();
  }
  // Counts the request and gives no effect, so callers must accept null.
  PoolableVisualEffect* CreateBombSpawnEffect() override {
    ++spawnBursts;
    return nullptr;
  }

  std::vector<std::unique_ptr<Orb>> orbs;
  std::vector<std::unique_ptr<Ray>> rays;
  int liveOrbs = 0;
  int liveRays = 0;
  int spawnBursts = 0;
};

}  // namespace board::testing
