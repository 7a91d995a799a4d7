#pragma once
// The coffee level: the lower rows of the board lie under liquid coffee, one number of the
// board model (ILevelModel::LevelWater, the rows under the liquid from the bottom row; -1
// for none). A broken coffee machine asks for one row more, a dissolving donut for one row
// less; the coffee mechanic moves the line one row per animation of the liquid and
// dissolves every donut that rests at or below the line.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/model/block_type_lookup.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"

namespace app {
class IPoolConfig;
}

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kCoffeeMechanicOrder = OrderExecuteMechanic::CoffeeMechanic;

class IBlockDamageController;
class IBlockStateDamageController;
class IBlockWaiteAnimationAnimator;
class BoardAnnouncements;
class IInteractionContext;
class ISoftTutorialDataController;
class StartExplosionData;
class BlockExplosionData;
class ExplosionWave;
enum class EModelState : std::int32_t;

// Seconds of the liquid's moves (content/board/coffee.json).
struct BlockCoffeeSettingDatabaseAsset {
  float _changeCoffeeTime = 1.0f;
  float _delayCoffeeTimeUP = 0.0f;
  float _delayCoffeeTimeDown = 0.3f;

  // One row's move.
  float ChangeCoffeeTime() const { return _changeCoffeeTime; }
  // The wait before the first row of a series, rising and falling.
  float DelayCoffeeTimeUP() const { return _delayCoffeeTimeUP; }
  float DelayCoffeeTimeDown() const { return _delayCoffeeTimeDown; }
};

class ICoffeeLevelController {
 public:
  virtual ~ICoffeeLevelController() = default;
  // A change request was accepted, with its count.
  engine::Event<std::int32_t> OnNeedUpdateLevel;
  engine::Event<std::int32_t> OnChangeWaterLevel;

  // +1 raises the liquid by a row, -1 lowers it; a request beyond the board's rows or below
  // an empty cup is dropped.
  virtual void ChangeLevelWater(std::int32_t count) = 0;
  virtual void UpdateLevelWater(std::int32_t updateLevel) = 0;
  // Rows still to move: above 0 a rise is pending, below 0 a fall.
  virtual std::int32_t NeedUpdateLevel() const = 0;
};

class CoffeeLevelController : public ICoffeeLevelController, public ILevelLoadingEnd, public engine::IDisposable {
 public:
  explicit CoffeeLevelController(ILevelModel& level) : _level(level) {}

  void ChangeLevelWater(std::int32_t count) override;
  void UpdateLevelWater(std::int32_t updateLevel) override;
  std::int32_t NeedUpdateLevel() const override { return _needUpdateLevel; }
  void OnLevelLoadingEnd() override { _needUpdateLevel = 0; }
  void Dispose() override;

 private:
  ILevelModel& _level;
  std::int32_t _needUpdateLevel = 0;
};

// Coffee machines broken, and the hit clips of donuts and marshmallows caught in blasts.
class IBlockWaterController {
 public:
  virtual ~IBlockWaterController() = default;
  // A coffee machine was broken (its valve opens).
  engine::Event<IBlockModel&> OnDestroyBlock;
};

class BlockWaterController : public IBlockWaterController, public engine::IDisposable {
 public:
  BlockWaterController(ILevelModel& level, IBlockDamageController& blockDamageController,
                       BoardAnnouncements& announcements, ICoffeeLevelController& coffeeController);
  void Dispose() override;

 private:
  void OnBlockDamage(IBlockModel& block);
  void BombExplosionHandler(const ExplosionWave& cells);

  BoardAnnouncements& _announcements;
  ICoffeeLevelController& _coffeeController;
  engine::SubscriptionBag _subscriptions;
};

// What the liquid does to a block of one kind; the game has none yet, the registry stays
// empty.
class IWaterActivation : public ITargetBlockType {
 public:
  virtual void Invoke(IBlockModel& block) = 0;
};
using IWaterActivationStorage = IInterfaceStorageByBlockTemplate<IWaterActivation>;
class WaterActivationStorage : public InterfaceStorageByBlockTemplate<IWaterActivation> {
 public:
  using InterfaceStorageByBlockTemplate<IWaterActivation>::InterfaceStorageByBlockTemplate;
};

// Moves the drawn liquid to the top of `level` rows and calls back when it has landed.
class ICoffeeAnimator {
 public:
  virtual ~ICoffeeAnimator() = default;
  virtual void Animate(std::int32_t level, bool delay, std::function<void()> callback) = 0;
};

class CoffeeMechanic : public IMechanic,
                       public IStateContextMechanic,
                       public ILevelLoadingEnd,
                       public IContextClient,
                       public engine::IDisposable {
 public:
  CoffeeMechanic(ILevelModel& level, ICoffeeLevelController& coffeeLevelController,
                 IBlockDamageController& blockDamageController, IBlockStateDamageController& blockStateDamageController,
                 ICoffeeAnimator& coffeeAnimator, IInteractionContext& interactionContext,
                 BoardAnnouncements& announcements, IBlockWaiteAnimationAnimator& blockWaiteAnimationAnimator);

  OrderExecuteMechanic OrderExecute() const override { return kCoffeeMechanicOrder; }
  void Execute() override;
  // Work is due or the liquid moves.
  bool IsWorkContext() const override { return _isNeedExecute || _run; }
  void OnLevelLoadingEnd() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnChangeStateFrame(Vector2Int cell, EModelState state);
  void DonutActivation(IBlockModel* block);
  void CheckWaterActivated();
  void RunUpdateCoffeeLevel(std::int32_t direct, bool startChange);

  ILevelModel& _level;
  ICoffeeLevelController& _coffeeLevelController;
  IBlockDamageController& _blockDamageController;
  ICoffeeAnimator& _coffeeAnimator;
  IInteractionContext& _interactionContext;
  BoardAnnouncements& _announcements;
  IBlockWaiteAnimationAnimator& _blockWaiteAnimationAnimator;
  bool _isNeedExecute = true;
  bool _run = false;
  bool _startChangeCoffee = false;
  Vector2Int _pos;
  // Donuts whose dissolving has begun; kept alive until their clip has ended.
  std::vector<std::shared_ptr<IBlockModel>> _donutActivation;
  engine::SubscriptionBag _subscriptions;
};

class CoffeeLevelModelBuilder : public ILevelModelBuilder {
 public:
  // `poolConfig`: the pools of the coffee views, emptied for a level without coffee blocks.
  CoffeeLevelModelBuilder(IBlockModelFactory& blockFactory, std::vector<app::IPoolConfig*> poolConfig,
                          ISoftTutorialDataController* softTutorialController)
      : _blockFactory(blockFactory),
        _poolConfig(std::move(poolConfig)),
        _softTutorialController(softTutorialController) {}
  // One block per WaterBlocks record, in list order.
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _blockFactory;
  std::vector<app::IPoolConfig*> _poolConfig;
  ISoftTutorialDataController* _softTutorialController;
};

}  // namespace board
