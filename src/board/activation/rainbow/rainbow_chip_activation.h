#pragma once
// A rainbow swapped with a chip (or a marked chip) sends its rays to every block of the
// chip's colour; at the effect's activation the swapped chip may still make its own match,
// which takes its blocks, and the orb hits the rest of the colour.

#include <memory>
#include <unordered_set>
#include <vector>

#include "board/activation/block_activation.h"
#include "board/activation/rainbow/rainbow_activation.h"
#include "board/loop/match/block_match.h"

namespace board {

struct RainbowAnimationModel {
  std::shared_ptr<IBlockModel> Rainbow;
  std::shared_ptr<IBlockModel> Chip;
  std::vector<BlockMatchResultData> Matches;
  RainbowTargets Chips;
};

class IRainbowChipActivationBehaviour {
 public:
  virtual ~IRainbowChipActivationBehaviour() = default;
  // The blocks of the chip's own match, taken by the match rather than by the orb.
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnRainbowMergedDamage;
};

class AbstractRainbowChipActivationBehaviour : public IBlockDoubleActivationBehaviour,
                                               public IBlockAnimator,
                                               public IContextClient,
                                               public engine::IDisposable {
 public:
  AbstractRainbowChipActivationBehaviour(RainbowCollaborators collaborators, IBlockMatchController& match,
                                         const IBlockMatchPatternMediator& patterns)
      : _c(collaborators), _match(match), _patterns(patterns) {}

  // The rainbow comes first: the double activation has ordered the pair.
  void Invoke(IBlockModel& rainbow, IBlockModel& chip, bool revert) override;

  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override;
  void Dispose() override;

 protected:
  virtual void RaiseMergedDamage(const std::vector<std::shared_ptr<IBlockModel>>& blocks) = 0;

 private:
  void OnRayArrival(const RainbowAnimationModel& model, IBlockModel* block);
  void OnActivation(const RainbowAnimationModel& model);
  void Merge(const RainbowAnimationModel& model, const std::shared_ptr<StartExplosionData>& explosion, std::int32_t id,
             const std::vector<std::shared_ptr<IBlockModel>>& matched);

  RainbowCollaborators _c;
  IBlockMatchController& _match;
  const IBlockMatchPatternMediator& _patterns;
  std::vector<std::shared_ptr<RainbowAnimationModel>> _animations;
};

class RainbowChipActivationBehaviour : public AbstractRainbowChipActivationBehaviour,
                                       public IRainbowChipActivationBehaviour {
 public:
  using AbstractRainbowChipActivationBehaviour::AbstractRainbowChipActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::RAINBOW, EBombType::NONE, EBlockType::CHIP, EBombType::NONE}};
  }
  void Dispose() override {
    AbstractRainbowChipActivationBehaviour::Dispose();
    OnRainbowMergedDamage.Clear();
  }

 protected:
  void RaiseMergedDamage(const std::vector<std::shared_ptr<IBlockModel>>& blocks) override {
    OnRainbowMergedDamage.Raise(blocks);
  }
};

// The same for a marked chip; its own match lights nothing.
class RainbowMarkActivationBehaviour : public AbstractRainbowChipActivationBehaviour {
 public:
  using AbstractRainbowChipActivationBehaviour::AbstractRainbowChipActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::RAINBOW, EBombType::NONE, EBlockType::MARK, EBombType::NONE}};
  }
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnRainbowMergedDamage;

 protected:
  void RaiseMergedDamage(const std::vector<std::shared_ptr<IBlockModel>>& blocks) override {
    OnRainbowMergedDamage.Raise(blocks);
  }
};

}  // namespace board
