#pragma once
// A rainbow fired alone removes every chip of the colour most common on the board: the
// targets are locked and shaken while the shared rainbow effect shoots its rays, and at the
// effect's activation each takes one orb hit through the damage door.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/activation/block_activation.h"
#include "board/activation/rainbow/rainbow_effect.h"
#include "board/loop/mechanic.h"
#include "board/ports/block_animator.h"
namespace engine {
class IRandomSource;
}

namespace board {

class ILevelModel;
class ILevelViewTransform;
class IBlockViewProgress;
class IBlockDamageController;
class IInteractionContext;
class IRainbowBallColorProvider;
class StartExplosionData;
struct BlockModelSettingsDatabaseAsset;

// What every rainbow activation works with. The orb colours are optional (white orbs).
struct RainbowCollaborators {
  ILevelModel& levelModel;
  const ILevelViewTransform& levelView;
  // Where the blocks' views stand, for rules that aim at them.
  const IBlockViewProgress& views;
  IRainbowShow& show;
  const IRainbowBallColorProvider* colors;
  IBlockDamageController& damage;
  IInteractionContext& context;
  IRainbowEffectController& effect;
  const BlockModelSettingsDatabaseAsset& settings;
  // The platform's unseeded generator: the id that tags one activation's hits is no part of
  // the board's reproducible randomness.
  engine::IRandomSource& unseeded;

  std::optional<engine::Color> BallColor(EChipType chip) const;
  // A rainbow id over the signed 32-bit range, the largest value excluded.
  std::int32_t RainbowID() const;
};

// The blocks of the largest colour group among the blocks that qualify, in the board's walk
// order (columns by ascending x, cells by ascending y); of equal groups the one met first.
// Empty when none qualifies.
RainbowTargets RainbowColorGroup(const ILevelModel& levelModel,
                                 const std::function<bool(const IBlockModel&)>& qualifies);

class RainbowActivationBehaviour : public IBlockSingleActivationBehaviour,
                                   public IBlockAnimator,
                                   public IStateContextMechanic,
                                   public IContextClient,
                                   public engine::IDisposable {
 public:
  struct RainbowActivationAnimationModel {
    std::shared_ptr<IBlockModel> Rainbow;
    std::shared_ptr<StartExplosionData> Explosion;
    RainbowTargets BlocksToInteract;
    EChipType ChipType = EChipType::BLUE;
  };

  explicit RainbowActivationBehaviour(RainbowCollaborators collaborators) : _c(collaborators) {}

  EBlockType TargetBlock() const override { return EBlockType::RAINBOW; }
  EBombType TargetBomb() const override { return EBombType::NONE; }
  void Invoke(IBlockModel& rainbow, IBlockSingleActivationController& activator) override;

  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  void StopAllAnimations() override;
  bool IsWorkContext() const override { return !_animations.empty(); }
  void Dispose() override { OnInteracted.Clear(); }

 private:
  using Model = RainbowActivationAnimationModel;
  void OnRayArrival(const Model& model, IBlockModel* target);
  void OnActivation(const Model& model);
  void OnFinish(const std::shared_ptr<Model>& model);

  RainbowCollaborators _c;
  std::vector<std::shared_ptr<Model>> _animations;
  std::unordered_map<const IBlockModel*, std::shared_ptr<Model>> _hashBlockAnimation;
  std::vector<EChipType> _occupiedColors;
};

}  // namespace board
