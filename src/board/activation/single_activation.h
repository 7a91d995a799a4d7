#pragma once
// One special fired alone: the controller checks the block may fire, picks its behaviour
// (by special kind first, then by block type), announces the activation and hands the block
// over. Rockets and bombs go through the explosion executor, airplanes to the airplane
// service when the scene has one.

#include <unordered_map>
#include <vector>

#include "board/activation/airplane/block_airplane_activation.h"
#include "board/activation/block_activation.h"
#include "board/activation/explosion/explosion_settings.h"
#include "engine/di/container.h"

namespace board {

class IBlockSingleActivationBehaviourStorage {
 public:
  virtual ~IBlockSingleActivationBehaviourStorage() = default;
  // The behaviours filed by block type; those filed by special kind are not listed.
  virtual std::vector<IBlockSingleActivationBehaviour*> All() const = 0;
  virtual IBlockSingleActivationBehaviour* TryGet(EBlockType blockType) const = 0;
  virtual IBlockSingleActivationBehaviour* TryGet(EBombType bombType) const = 0;
};

class BlockSingleActivationBehaviourStorage : public IBlockSingleActivationBehaviourStorage,
                                              public engine::IDisposable {
 public:
  // In binding order; a later behaviour of one key replaces the earlier.
  explicit BlockSingleActivationBehaviourStorage(const std::vector<IBlockSingleActivationBehaviour*>& behaviours);

  std::vector<IBlockSingleActivationBehaviour*> All() const override;
  IBlockSingleActivationBehaviour* TryGet(EBlockType blockType) const override;
  IBlockSingleActivationBehaviour* TryGet(EBombType bombType) const override;
  void Dispose() override;

 private:
  // Kept in first-filed order so All() lists them as bound.
  std::vector<std::pair<EBlockType, IBlockSingleActivationBehaviour*>> _behaviours;
  std::unordered_map<EBombType, IBlockSingleActivationBehaviour*> _bombBehaviours;
};

class BlockSingleActivationController : public IBlockSingleActivationController, public engine::IDisposable {
 public:
  // Relays OnInteracted of every behaviour the storage lists.
  explicit BlockSingleActivationController(IBlockSingleActivationBehaviourStorage& storage);

  bool CanActivate(const IBlockModel& model) const override;
  bool TryActivate(IBlockModel& model) override;
  void Dispose() override;

 private:
  IBlockSingleActivationBehaviourStorage& _storage;
  engine::SubscriptionBag _relays;
};

// Rockets and bombs: the executor explodes them with the settings of their kind; a kind
// without settings leaves the block where it is. The executor is reached at the first firing,
// so the tables can be built before the board's views and effects exist.
class BombActivationBehaviour : public IBlockSingleActivationBehaviour, public engine::IDisposable {
 public:
  BombActivationBehaviour(const IBlockExplosionDataProvider& data,
                          engine::di::Lazy<IBombExplosionController> explosions)
      : _data(data), _explosions(explosions) {}

  EBlockType TargetBlock() const override { return EBlockType::BOMB; }
  EBombType TargetBomb() const override { return EBombType::NONE; }
  void Invoke(IBlockModel& block, IBlockSingleActivationController& activator) override;
  void Dispose() override { OnInteracted.Clear(); }

 private:
  const IBlockExplosionDataProvider& _data;
  engine::di::Lazy<IBombExplosionController> _explosions;
};

// Airplanes: one flight with the settings of the kind (passed even when there are none).
// Without an airplane service in the scene the airplane is announced and stays.
class AirplaneActivationBehaviour : public IBlockSingleActivationBehaviour, public engine::IDisposable {
 public:
  AirplaneActivationBehaviour(const IBlockExplosionDataProvider& data, IBlockAirplaneActivationController* airplanes)
      : _data(data), _airplanes(airplanes) {}

  EBlockType TargetBlock() const override { return EBlockType::BOMB; }
  EBombType TargetBomb() const override { return EBombType::AIRPLANE; }
  void Invoke(IBlockModel& block, IBlockSingleActivationController& activator) override;
  void Dispose() override { OnInteracted.Clear(); }

 private:
  const IBlockExplosionDataProvider& _data;
  IBlockAirplaneActivationController* _airplanes;
};

}  // namespace board
