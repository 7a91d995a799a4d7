#pragma once
// The airplane's combinations: two airplanes merge into a big start explosion that launches
// three airplanes; an airplane with a rocket or bomb launches one airplane that carries the
// other special and sets it off at its target.

#include <vector>

#include "board/activation/block_activation.h"
#include "board/loop/mechanic.h"
#include "engine/core/event.h"

namespace board {

class IBlockAirplaneActivationController;
class IBlockExplosionDataProvider;
class IBlockTwoMergeAnimator;
class IInteractionContext;
class ILevelModel;
class ILevelViewTransform;

// What both combinations merge and fire with.
class AirplaneCombinationBehaviour : public IBlockDoubleActivationBehaviour, public engine::IDisposable {
 public:
  AirplaneCombinationBehaviour(const IBlockExplosionDataProvider& explosionData, const ILevelViewTransform& levelView,
                               IBlockTwoMergeAnimator& mergeAnimator, IBlockAirplaneActivationController& airplanes)
      : _explosionData(explosionData), _levelView(levelView), _mergeAnimator(mergeAnimator), _airplanes(airplanes) {}
  void Dispose() override {
    OnInteracted.Clear();
    OnInteractedWithDelay.Clear();
  }

 protected:
  const IBlockExplosionDataProvider& _explosionData;
  const ILevelViewTransform& _levelView;
  IBlockTwoMergeAnimator& _mergeAnimator;
  IBlockAirplaneActivationController& _airplanes;
};

class AirplaneAirplaneActivationBehaviour : public AirplaneCombinationBehaviour {
 public:
  using AirplaneCombinationBehaviour::AirplaneCombinationBehaviour;
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::BOMB, EBombType::AIRPLANE, EBlockType::BOMB, EBombType::AIRPLANE}};
  }
  void Invoke(IBlockModel& bombA, IBlockModel& bombB, bool revert) override;
};

class AirplaneBombActivationBehaviour : public AirplaneCombinationBehaviour, public IContextClient {
 public:
  AirplaneBombActivationBehaviour(const IBlockExplosionDataProvider& explosionData,
                                  const ILevelViewTransform& levelView, IBlockTwoMergeAnimator& mergeAnimator,
                                  IBlockAirplaneActivationController& airplanes, ILevelModel& levelModel,
                                  IInteractionContext& context)
      : AirplaneCombinationBehaviour(explosionData, levelView, mergeAnimator, airplanes),
        _levelModel(levelModel),
        _context(context) {}

  // Any other special of block type BOMB: the storage's lookup falls back to kind NONE.
  std::vector<DoubleActivationKey> TargetBlocks() const override {
    return {{EBlockType::BOMB, EBombType::AIRPLANE, EBlockType::BOMB, EBombType::NONE}};
  }
  void Invoke(IBlockModel& airbomb, IBlockModel& bomb, bool revert) override;

 private:
  ILevelModel& _levelModel;
  IInteractionContext& _context;
};

}  // namespace board
