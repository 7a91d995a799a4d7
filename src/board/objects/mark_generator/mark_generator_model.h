#pragma once
// Mark generators: board objects of one or more cells that damage cannot destroy. Every hit
// on one of their cells counts them down; at zero they are ready and, at the next trigger,
// turn random plain chips into marked chips, then count again. The generator model, the
// builder of the level file's generators and marks.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "engine/core/event.h"

namespace board {

// The states a generator's view plays.
enum class EMarkGeneratorState : std::int32_t {
  Idle = 0,
  Damage1 = 1,
  Idle1 = 2,
  Damage2 = 3,
  Idle2 = 4,
  Damage3 = 5,
  Idle3 = 6,
  Activation = 7,
  DamageFull = 8,
};

class IMarkGeneratorModel : public IOnDestroy<IMarkGeneratorModel> {
 public:
  ~IMarkGeneratorModel() override = default;
  // A hit reached one of its cells.
  engine::Event<IMarkGeneratorModel&> OnDamageTake;
  // One of its blocks changed cell.
  engine::Event<IBlockModel&, IMarkGeneratorModel&> OnMove;

  // Seconds left on the idle timer.
  virtual float IdleTimer() const = 0;
  virtual void SetIdleTimer(float value) = 0;
  virtual EMarkGeneratorState GetCurrentDamageState() const = 0;
  virtual EMarkGeneratorState GetCurrentIdleState() const = 0;
  // Hits still needed.
  virtual std::int32_t GenerateCounter() const = 0;
  // Chips marked per activation.
  virtual std::int32_t ChipCounter() const = 0;
  // The generator's current cells.
  virtual const std::vector<Vector2Int>& Parts() const = 0;
  virtual void HandleSectionDamage(IBlockModelBehaviour& layer) = 0;
  virtual void HandleSectionMove(IBlockModel& block, Vector2Int oldPosition) = 0;
  virtual void ApplyDamage() = 0;
  virtual bool IsReadyToGenerate() const = 0;
  virtual void Reset() = 0;
};

class MarkGeneratorModel : public IMarkGeneratorModel, public std::enable_shared_from_this<MarkGeneratorModel> {
 public:
  explicit MarkGeneratorModel(const MarkGeneratorData& data);

  float IdleTimer() const override { return _idleTimer; }
  void SetIdleTimer(float value) override { _idleTimer = value; }
  EMarkGeneratorState GetCurrentDamageState() const override;
  EMarkGeneratorState GetCurrentIdleState() const override;
  std::int32_t GenerateCounter() const override { return _generateCounter; }
  std::int32_t ChipCounter() const override { return _chipCounter; }
  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  void HandleSectionDamage(IBlockModelBehaviour&) override { OnDamageTake.Raise(*this); }
  // Drops every entry of the old cell and, when there was one, appends the new cell.
  void HandleSectionMove(IBlockModel& block, Vector2Int oldPosition) override;
  void ApplyDamage() override;
  bool IsReadyToGenerate() const override { return _generateCounter < 1; }
  void Reset() override { _generateCounter = _data.GenerateCounter; }
  void Destroy() override;

  // Follows one of the generator's blocks: its base layer's hits and its moves.
  void AddSection(IBlockModel& block);

 private:
  MarkGeneratorData _data;
  std::int32_t _generateCounter;
  std::int32_t _chipCounter;
  std::vector<Vector2Int> _parts;
  float _idleTimer = 0.0f;
  bool _destroyed = false;
  engine::SubscriptionBag _sections;
};

class MarkGeneratorLevelModelBuilder : public ILevelModelBuilder, public ILevelModelConvertBuilder {
 public:
  // Damage never empties a generator cell: the generator removes its blocks itself.
  static constexpr std::int32_t InfiniteHealth = std::numeric_limits<std::int32_t>::max();

  MarkGeneratorLevelModelBuilder(IBlockModelFactory& blockModelFactory,
                                 ILevelDataModel<IMarkGeneratorModel>& generators)
      : _blockModelFactory(blockModelFactory), _generators(generators) {}
  // The generator blocks; each generator is put once its blocks exist.
  BlockList Build(const LevelData& data) override;
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::Mark; }
  // A mark on every block whose cell Marks lists, directly on the block's own layer.
  void BuildConvert(const LevelData& data, BlockList& Blocks) override;

 private:
  IBlockModelFactory& _blockModelFactory;
  ILevelDataModel<IMarkGeneratorModel>& _generators;
};

}  // namespace board
