#pragma once
// The effect every rainbow activation shares: an orb on the rainbow's cell shoots one ray at
// each target in a seeded random order at a fixed pace, reports each ray's arrival, then the
// activation (the moment the damage is dealt) and, a little later, the finish. Advanced in
// the board's fixed step (order 4).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/rainbow/rainbow_show.h"
#include "board/loop/mechanic.h"
#include "board/model/level_loading.h"
#include "board/ports/block_animator.h"
#include "board/ports/rainbow_effect_settings.h"
#include "engine/core/event.h"

namespace app {
class ISeedRandom;
}

namespace board {

class IBlockModel;
class IBlockViewProgress;
class BoardAnnouncements;

class IRainbowEffectController {
 public:
  virtual ~IRainbowEffectController() = default;
  // Starts one effect at the world point `Postion`; everything else happens in later fixed
  // steps. The targets are copied. OnFinish and OnActivation may be empty.
  virtual void PlayAnimation(engine::Vec3 Postion, const RainbowTargets& blocksToInteract,
                             std::optional<engine::Color> ballColor,
                             std::function<void(IBlockModel*)> OnBlockInteraction, std::function<void()> OnFinish,
                             std::function<void()> OnActivation) = 0;
};

class RainbowEffectController : public IRainbowEffectController,
                                public app::IOrderUpdatable,
                                public IStateContextMechanic,
                                public IBlockAnimator,
                                public ILevelLoadingStart,
                                public IContextClient,
                                public engine::IDisposable {
 public:
  static constexpr std::int32_t kOrder = 4;

  enum class StateAnimData : std::int32_t { Start = 0, Foreach = 1, Activation = 2, Finish = 3 };

  struct AnimRayMeshData {
    float Time = 0.0f;
    std::shared_ptr<IBlockModel> Block;
    std::function<void(IBlockModel*)> OnBlockInteraction;
  };

  struct AnimData {
    // The orb, by the name the show keeps it under.
    std::uint32_t RainbowEffect = 0;
    engine::Vec3 Position;
    float RaysShowDelay = 0.0f;
    RainbowTargets BlocksToInteract;
    std::optional<engine::Color> BallColor;
    std::function<void(IBlockModel*)> OnBlockInteraction;
    std::function<void()> OnFinish;
    std::function<void()> OnActivation;
    StateAnimData State = StateAnimData::Foreach;
    float Time = 0.0f;
  };

  // The audio is optional: without it nothing is heard. A target whose block has no view
  // gets no ray.
  RainbowEffectController(const IBlockViewProgress& views, BoardAnnouncements* announcements, IRainbowShow& show,
                          app::ISeedRandom& random, const RainbowVisualEffectDatabaseAsset& database);

  void PlayAnimation(engine::Vec3 Postion, const RainbowTargets& blocksToInteract,
                     std::optional<engine::Color> ballColor, std::function<void(IBlockModel*)> OnBlockInteraction,
                     std::function<void()> OnFinish, std::function<void()> OnActivation) override;

  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  bool IsWorkContext() const override { return !_animations.empty(); }
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Drops every effect and pending hit without a callback.
  void StopAllAnimations() override;
  void OnLevelLoadingStart() override { StopAllAnimations(); }
  void Dispose() override {}

 private:
  void Shoot(AnimData& anim);

  const IBlockViewProgress& _views;
  BoardAnnouncements* _announcements;
  IRainbowShow& _show;
  app::ISeedRandom& _random;
  const RainbowVisualEffectDatabaseAsset& _database;
  std::vector<std::shared_ptr<AnimData>> _animations;
  std::vector<std::shared_ptr<AnimRayMeshData>> _ballAnimations;
  std::uint32_t _lastOrb = 0;
};

}  // namespace board
