#pragma once
// Roulettes: a measuring tape laid over a straight run of cells, its head in one cell and
// its tape running from the head one way. Every cell under it carries a roulette cover that
// damage never empties; each counted hit pulls one cell of tape back into the head from the
// far end and uncovers what lies there, and when the tape is gone the head goes too.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/activation/airplane/target_priority.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "board/model/vector2_int.h"
#include "board/objects/roulette/roulette_layer.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace app {
class IAmbitEventFixedUpdate;
}

namespace board {

// This kind's place in the mechanic loop's step.
inline constexpr OrderExecuteMechanic kRouletteMechanicOrder = OrderExecuteMechanic::Roulette;

enum class EVisualEffectType : std::int32_t;
// The numbers of this kind's effects in the designer's catalogue.
inline constexpr EVisualEffectType kRouletteDestroyEffect{56};
inline constexpr EVisualEffectType kRouletteGoalEffect{57};

class IBlockDamageController;
class IBlockIgnoreDamageController;
class IBlockStateDamageController;
class BoardAnnouncements;
class IInteractionContext;
class StartExplosionData;
struct BlockDamageInfo;
struct BlockModelSettingsDatabaseAsset;

class IRouletteModel : public IOnDestroy<IRouletteModel> {
 public:
  // The tape shrank: Length() is already the new one while Parts() still holds the far end.
  engine::Event<IRouletteModel&> OnChange;
  // The head was destroyed by play (not by a level's clear); OnDestroy follows.
  engine::Event<IRouletteModel&> OnDamageDestroy;

  // The tape still out, ordered outward from the head.
  virtual const std::vector<Vector2Int>& Parts() const = 0;
  virtual Vector2Int Direct() const = 0;
  // The head's cell.
  virtual Vector2Int Position() const = 0;
  virtual std::int32_t Length() const = 0;
  // Pulls in the far end and returns its cell; nothing when no tape is left.
  virtual std::optional<Vector2Int> DecreaseLength() = 0;
  virtual void DamageDestroy() = 0;
};

class RouletteModel : public IRouletteModel {
 public:
  RouletteModel(Vector2Int position, Vector2Int direct, std::vector<Vector2Int> parts)
      : _position(position),
        _direct(direct),
        _parts(std::move(parts)),
        _length(static_cast<std::int32_t>(_parts.size())) {}

  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  Vector2Int Direct() const override { return _direct; }
  Vector2Int Position() const override { return _position; }
  std::int32_t Length() const override { return _length; }
  std::optional<Vector2Int> DecreaseLength() override;
  void DamageDestroy() override;
  void Destroy() override;

 private:
  Vector2Int _position;
  Vector2Int _direct;
  std::vector<Vector2Int> _parts;
  std::int32_t _length;
};

class RouletteLevelModelBuilder : public ILevelModelConvertBuilder {
 public:
  RouletteLevelModelBuilder(IBlockModelFactory& blockFactory, ILevelDataModel<IRouletteModel>& levelCurtainModel)
      : _blockFactory(blockFactory), _levelCurtainModel(levelCurtainModel) {}
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::Roulette; }
  // Covers every tape cell and the head, an empty cell with a bare roulette block, and
  // registers one model per roulette; a record without tape places nothing.
  void BuildConvert(const LevelData& data, BlockList& Blocks) override;

 private:
  IBlockModelFactory& _blockFactory;
  ILevelDataModel<IRouletteModel>& _levelCurtainModel;
};

class RouletteMechanic : public IMechanic,
                         public IStateContextMechanic,
                         public ILevelLoadingStart,
                         public IContextClient,
                         public ITargetCustomPriorityController,
                         public engine::IDisposable {
 public:
  RouletteMechanic(ILevelModel& levelModel, ILevelDataModel<IRouletteModel>& levelDataRouletteModel,
                   IBlockDamageController& damageController, BoardAnnouncements& announcements,
                   IInteractionContext& interactionContext, IBlockIgnoreDamageController& ignoreController,
                   const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
                   ITargetBlockPriorityController& targetPriorityController,
                   IBlockStateDamageController& blockStateDamageController,
                   app::IAmbitEventFixedUpdate& eventFixedUpdate);

  OrderExecuteMechanic OrderExecute() const override { return kRouletteMechanicOrder; }
  void Execute() override;
  // A counted hit waits for the next run.
  bool IsWorkContext() const override { return _isNeedExecute; }
  void OnLevelLoadingStart() override;
  // The head and the whole tape of the roulette covering `cell`.
  std::optional<std::vector<Vector2Int>> GetFullTarget(Vector2Int cell) override;
  void Dispose() override;

 private:
  IRouletteModel* Find(Vector2Int cell) const;
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info);
  void Unlock(const IRouletteModel* roulette);
  // Takes the roulette cover off the block in `cell`; a bare roulette block goes entirely.
  void Uncover(Vector2Int cell, bool protect);

  ILevelModel& _levelModel;
  ILevelDataModel<IRouletteModel>& _levelDataRouletteModel;
  BoardAnnouncements& _announcements;
  IInteractionContext& _interactionContext;
  IBlockIgnoreDamageController& _ignoreController;
  const BlockModelSettingsDatabaseAsset& _settings;
  ITargetBlockPriorityController& _targetPriorityController;
  IBlockStateDamageController& _blockStateDamageController;
  app::IAmbitEventFixedUpdate& _eventFixedUpdate;
  bool _isNeedExecute = false;
  bool _registered = false;
  // Counted hits per roulette since the last run, in the order they were first hit.
  std::vector<std::pair<std::shared_ptr<IRouletteModel>, std::int32_t>> _damageRoulette;
  std::unordered_set<const IRouletteModel*> _lockRoulettes;
  std::vector<std::pair<std::shared_ptr<StartExplosionData>, std::unordered_set<const IRouletteModel*>>>
      _lockExplosionRoulettes;
  // Ends with the mechanic, so the timers it started do nothing after it is gone.
  engine::LifetimeToken _alive;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
