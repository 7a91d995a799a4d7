#pragma once
// A rainbow swapped with a rocket, a bomb or an airplane: the two merge, the rainbow's rays
// reach every chip of one colour (the largest group that no open goal wants), each bare chip
// a ray reaches becomes a special of the merged kind, and after the rays all of them fire
// within a few fixed steps. Chips under a layer take an orb hit instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/block_activation.h"
#include "board/activation/rainbow/rainbow_activation.h"

namespace app {
class ISeedRandom;
}

namespace board {

class IBlockModelFactory;
class IBlockTwoMergeAnimator;
class IGoalDataController;
class BoardAnnouncements;

struct RainbowBombBlockModel {
  std::shared_ptr<IBlockModel> Block;
  bool OnlyDamage = false;
};

struct RainbowBombAnimationModel {
  std::vector<RainbowBombBlockModel> Blocks;
  std::shared_ptr<IBlockModel> Rainbow;
  std::shared_ptr<IBlockModel> Bomb;
  std::shared_ptr<StartExplosionData> Explosion;
  RainbowTargets Chips;
  engine::Vec3 Centre;
  std::int32_t RainbowID = 0;
  std::int32_t BatchSize = 0;
};

class IRainbowBombActivationBehaviour {
 public:
  virtual ~IRainbowBombActivationBehaviour() = default;
  // The merge of the pair has finished; the rays come next.
  engine::Event<IBlockModel&, IBlockModel&> OnRainbowMerged;
};

// What the two combinations add to every rainbow's collaborators. The goals, the spawn
// burst factory and the audio are optional.
struct RainbowSpecialCollaborators {
  IBlockModelFactory& blockFactory;
  IBlockSingleActivationController& activator;
  BoardAnnouncements* announcements;
  const IGoalDataController* goals;
  app::ISeedRandom& seedRandom;
  app::IAmbitEventFixedUpdate& eventFixedUpdate;
  IBlockTwoMergeAnimator& mergeAnimator;
  // The engine's fixed step, which plans the firing batches.
  float fixedStep;
};

// The one body of both combinations.
class AbstractRainbowSpecialActivationBehaviour : public IBlockDoubleActivationBehaviour,
                                                  public IBlockAnimator,
                                                  public IStateContextMechanic,
                                                  public IContextClient,
                                                  public engine::IDisposable {
 public:
  // Every new special of one combination fires within this time.
  static constexpr float BombActivationDuration = 0.5f;

  AbstractRainbowSpecialActivationBehaviour(RainbowCollaborators rainbow, RainbowSpecialCollaborators special)
      : _c(rainbow), _s(special) {}

  void Invoke(IBlockModel& rainbow, IBlockModel& bomb, bool revert) override;

  bool IsWorkContext() const override { return !_animations.empty(); }
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override;
  void Dispose() override;

 protected:
  using Model = RainbowBombAnimationModel;
  virtual void OnMerged(Model& model) = 0;
  // The kind a reached bare chip becomes.
  virtual EBombType NewKind(const Model& model) = 0;
  app::ISeedRandom& SeedRandom() { return _s.seedRandom; }

 private:
  void StartRainbow(const std::shared_ptr<Model>& model);
  void OnBlockReached(Model& model, IBlockModel* block);
  void OnActivation(const std::shared_ptr<Model>& model);
  void RunBatch(const std::shared_ptr<Model>& model);
  void Finish(const std::shared_ptr<Model>& model);

  RainbowCollaborators _c;
  RainbowSpecialCollaborators _s;
  std::vector<std::shared_ptr<Model>> _animations;
};

class RainbowBombActivationBehaviour : public AbstractRainbowSpecialActivationBehaviour,
                                       public IRainbowBombActivationBehaviour {
 public:
  using AbstractRainbowSpecialActivationBehaviour::AbstractRainbowSpecialActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::RAINBOW, EBombType::NONE, EBlockType::BOMB, EBombType::NONE}};
  }
  void Dispose() override;

 protected:
  void OnMerged(Model& model) override { OnRainbowMerged.Raise(*model.Rainbow, *model.Bomb); }
  EBombType NewKind(const Model& model) override;
};

// The airplane's combination keeps the same records.
using RainbowAirplaneAnimationModel = RainbowBombAnimationModel;
using RainbowAirplaneBlockModel = RainbowBombBlockModel;

class RainbowAirplaneActivationBehaviour : public AbstractRainbowSpecialActivationBehaviour {
 public:
  using AbstractRainbowSpecialActivationBehaviour::AbstractRainbowSpecialActivationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::RAINBOW, EBombType::NONE, EBlockType::BOMB, EBombType::AIRPLANE}};
  }

 protected:
  void OnMerged(RainbowAirplaneAnimationModel&) override {}
  EBombType NewKind(const RainbowAirplaneAnimationModel&) override { return EBombType::AIRPLANE; }
};

}  // namespace board
