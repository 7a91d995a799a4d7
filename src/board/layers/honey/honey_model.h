#pragma once
// Honey and pancakes. Honey is the carpet's twin: a floor layer that only grows, spread by
// matched groups, specials and blasts from honey, and by specials swapped off it. Pancakes
// are one-health blocks: one with honey beside it is destroyed after a designer-set delay,
// and honey flows into its cell, so a trail of honey eats through a field of pancakes.
// The honey spreader is also a mechanic of the board's step that runs that rule.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/fibers.h"
#include "app/pools.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/loop/mechanic.h"
#include "engine/core/lifetime.h"

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kHoneyMechanicOrder = OrderExecuteMechanic::TurtleDoughSpreaderMechanic;

class IInteractionContext;
class ActionData;
enum class EModelState : std::int32_t;
struct BlockDamageInfo;

using HoneyModel = FloorCellModel<IHoneyModel>;

class HoneyLevelDataModel : public IHoneyLevelDataModel, public ILevelLoaderClearData, public engine::IDisposable {
 public:
  bool GetHoneyDough(Vector2Int cell) const override { return _data.Has(cell); }
  void SetHoneyDough(Vector2Int cell, bool enabled) override;
  void Clear() override { _data.Clear(); }
  void Dispose() override { OnHoneyChange.Clear(); }
  std::size_t Count() const { return _data.Count(); }

 private:
  FloorCells<IHoneyModel> _data;
};

// Lays the level file's honey (TurtleDough); adds no blocks.
class HoneyLevelModelBuilder : public ILevelModelBuilder {
 public:
  explicit HoneyLevelModelBuilder(IHoneyLevelDataModel& honey) : _honey(honey) {}
  BlockList Build(const LevelData& data) override;

 private:
  IHoneyLevelDataModel& _honey;
};

// The level file's pancakes (Turtles): one 1-health block per cell. A level that has none
// and no generator that spawns them needs no pancakes views prepared.
class PancakesLevelModelBuilder : public ILevelModelBuilder {
 public:
  PancakesLevelModelBuilder(IBlockModelFactory& blockModelFactory, std::vector<app::IPoolConfig*> poolConfigs)
      : _blockModelFactory(blockModelFactory), _poolConfigs(std::move(poolConfigs)) {}
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _blockModelFactory;
  std::vector<app::IPoolConfig*> _poolConfigs;
};

class IPancakesHoneySettings {
 public:
  virtual ~IPancakesHoneySettings() = default;
  virtual bool IsBlockIgnoredTurtleDough(EBlockType blockType) const = 0;
  // Listed only: callers judge the health themselves.
  virtual bool IsBlockWithItemIgnoredTurtleDough(EBlockType blockType) const = 0;
};

class PancakesHoneySettingsDatabase : public FloorLayerKindLists, public IPancakesHoneySettings {
 public:
  PancakesHoneySettingsDatabase() = default;
  explicit PancakesHoneySettingsDatabase(FloorLayerKindLists lists) : FloorLayerKindLists(std::move(lists)) {}
  bool IsBlockIgnoredTurtleDough(EBlockType blockType) const override;
  bool IsBlockWithItemIgnoredTurtleDough(EBlockType blockType) const override;
};

class IPancakesHoneyInteractionController {
 public:
  virtual ~IPancakesHoneyInteractionController() = default;
  // Blocks under which honey is to be laid.
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnBlockInteract;
  // Honey is to follow a special from one cell to another.
  engine::Event<Vector2Int, Vector2Int> OnBlockPositionInteract;
};

class PancakesHoneyInteractionController : public IPancakesHoneyInteractionController, public engine::IDisposable {
 public:
  PancakesHoneyInteractionController(IHoneyLevelDataModel& honeyLevelModel, IBlockMatchController& blockMatchController,
                                     std::vector<IBlockActivationController*> activationControllers,
                                     IInteractionContext& interactionContext);
  void Dispose() override;

 private:
  void OnActionData(const ActionData& data);
  bool NotHoneyBlockAt(Vector2Int cell) const;

  IHoneyLevelDataModel& _honeyLevelModel;
  // The blocks of the latest matched group that stood off honey.
  std::vector<std::shared_ptr<IBlockModel>> _blockNotHoney;
  engine::SubscriptionBag _subscriptions;
};

// The spawn effect of newly laid honey.
class IHoneySpreaderView {
 public:
  virtual ~IHoneySpreaderView() = default;
  virtual void Draw(Vector2Int position) = 0;
};

// A ray of a blast that crossed honey: (direction x, direction y, the row or column it
// keeps) and how far from the blast's start it was met.
struct SpreaderExplosionData {
  std::array<std::int32_t, 3> Position{};
  float Offset = 0.0f;
};

std::array<std::int32_t, 3> HoneyRayKey(Vector2Int position, Vector2Int direction);

class PancakesHoneySpreaderMechanic : public IMechanic,
                                      public IStateContextMechanic,
                                      public ILevelLoadingStart,
                                      public engine::IDisposable {
 public:
  PancakesHoneySpreaderMechanic(ILevelModel& levelModel, IHoneyLevelDataModel& honeyLevelDataModel,
                                ILevelDataModel<ISalverModel>* levelDataModel, IHoneySpreaderView& blockVisual,
                                IPancakesHoneyInteractionController& blockInteraction,
                                IBlockDamageController& blockDamageController,
                                const IPancakesHoneySettings& honeySettings, IInteractionContext& interactionContext,
                                const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
                                app::IFiberManager& fibers);

  OrderExecuteMechanic OrderExecute() const override { return kHoneyMechanicOrder; }
  void Execute() override;
  // Busy only from a request of a pancakes check until the step that runs it: a pending
  // destruction holds neither the board nor a cell.
  bool IsWorkContext() const override { return _isNeedExecute; }
  // A level's pending pancakes and the records of its blasts stopped before their end say
  // nothing about the next level in the same scene.
  void OnLevelLoadingStart() override;
  void Dispose() override;

  void Spread(const IBlockModel& block);
  void SpreadAtPosition(Vector2Int cell);
  void SpreadAtPosition(Vector2Int from, Vector2Int to);
  bool CheckBlockHealth(const IBlockModel& block) const;
  // Pancakes scheduled for destruction and not yet destroyed.
  std::size_t PendingTurtles() const { return _destoryTime.size(); }

 private:
  void Lay(Vector2Int cell);
  void OnBlocksExplode(const std::shared_ptr<StartExplosionData>& explosion, const ExplosionWave& blocks);
  void OnBlocksExplodeEnd(const std::shared_ptr<StartExplosionData>& explosion);
  std::vector<SpreaderExplosionData>& RaysOf(const std::shared_ptr<StartExplosionData>& explosion);
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info);
  void OnChangeStateFrame(Vector2Int cell, EModelState state);
  bool IsExcluded(const IBlockModel& block) const;
  EBlockType BaseType(const IBlockModel& block) const;
  void CheckTurtles();
  void DestroyTurtle(const std::shared_ptr<IBlockModel>& block);

  ILevelModel& _levelModel;
  IHoneyLevelDataModel& _honeyLevelDataModel;
  ILevelDataModel<ISalverModel>* _levelDataModel;
  IHoneySpreaderView& _blockVisual;
  IBlockDamageController& _blockDamageController;
  const IPancakesHoneySettings& _honeySettings;
  const BlockModelSettingsDatabaseAsset& _blockModelSettingsDatabaseAsset;
  app::IFiberManager& _fibers;

  // By a blast's start cell: the cells refused while blasts from there run.
  std::unordered_map<Vector2Int, std::unordered_set<Vector2Int>> _underBlockPositions;
  // By blast: the rays that crossed honey. A blast gone without its end (a collector's bump)
  // leaves its entry behind; the blast's watch tells a later blast at its address apart.
  struct BlastRays {
    std::weak_ptr<StartExplosionData> explosion;
    std::vector<SpreaderExplosionData> rays;
  };
  std::unordered_map<const StartExplosionData*, BlastRays> _bombThroughCarpet;
  std::unordered_set<const IBlockModel*> _destoryTime;
  bool _isNeedExecute = false;
  // Scheduled destructions check it: the mechanic may be gone when their time comes.
  engine::LifetimeToken _alive;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
