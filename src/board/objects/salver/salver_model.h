#pragma once
// Salvers: trays over a group of cells carrying coins. Their blocks cannot be destroyed by
// damage; each hit on one of their cells knocks one coin off toward the goal, and the
// emptied salver takes its blocks away with it.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "board/loop/mechanic.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace board {

class BoardAnnouncements;
class IInteractionContext;
class ISalverViewController;
struct BlockModelSettingsDatabaseAsset;

class SalverModel : public ISalverModel, public std::enable_shared_from_this<SalverModel> {
 public:
  // Health no damage can use up.
  static constexpr std::int32_t InfiniteHealth = std::numeric_limits<std::int32_t>::max();

  SalverModel(std::int32_t health, std::vector<Vector2Int> parts) : _health(health), _parts(std::move(parts)) {}
  std::int32_t Health() const override { return _health; }
  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  // One hit on the own layer of one of its blocks: one coin, whatever the damage.
  void HandleSectionDamage(IBlockModelBehaviour& layer);
  // Raises OnDestroy once, then drops every listener; the salver outlives its own event.
  void Destroy() override;

 private:
  std::int32_t _health;
  std::vector<Vector2Int> _parts;
  bool _destroyed = false;
};

class SalverLevelModelBuilder : public ILevelModelBuilder {
 public:
  SalverLevelModelBuilder(IBlockModelFactory& blockModelFactory, ILevelDataModel<ISalverModel>& salvers)
      : _blockModelFactory(blockModelFactory), _salvers(salvers) {}
  // One SALVER block per cell; each salver is put after its last block is made.
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _blockModelFactory;
  ILevelDataModel<ISalverModel>& _salvers;
};

class SalverController : public ISalverController, public IContextClient, public engine::IDisposable {
 public:
  // Without audio or view nothing is heard or drawn; coins then leave from the origin.
  SalverController(ILevelModel& levelModel, ILevelDataModel<ISalverModel>& salvers,
                   ISalverViewController* salverViewController, BoardAnnouncements* announcements,
                   IInteractionContext& interactionContext, const BlockModelSettingsDatabaseAsset& settings);
  void Dispose() override;

  // The live salvers in the order they were put.
  const std::vector<ISalverModel*>& Salvers() const { return _salvers; }

 private:
  void OnSalverPut(ISalverModel& salver);
  void OnSalverDamaged(ISalverModel& salver);
  void OnSalverDestroy(ISalverModel& salver);
  void OnBlockDestroy(const IBlockModel& block);

  ILevelModel& _levelModel;
  ILevelDataModel<ISalverModel>& _salverDataModel;
  ISalverViewController* _salverViewController;
  BoardAnnouncements* _announcements;
  IInteractionContext& _interactionContext;
  const BlockModelSettingsDatabaseAsset& _settings;
  std::vector<ISalverModel*> _salvers;
  std::vector<engine::Subscription> _damageSubscriptions;  // one per salver of _salvers
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
