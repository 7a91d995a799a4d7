#pragma once
// Ribbon chains: ribbon blocks laid over several cells that break together. The chain model
// (its cells, in chain order), the builder that makes the ribbon blocks and puts each chain
// into the level's set, and the controller that breaks a whole chain when one of its
// ribbons gives way.

#include <memory>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace board {

enum class EVisualEffectType : std::int32_t;
// The number of this kind's effect in the designer's catalogue.
inline constexpr EVisualEffectType kRibbonPetalDestroyEffect{13};

class BoardAnnouncements;
class IBlockDamageController;
struct BlockDamageInfo;

class IRibbonChainModel : public IOnDestroy<IRibbonChainModel> {
 public:
  ~IRibbonChainModel() override = default;
  virtual const std::vector<Vector2Int>& Parts() const = 0;
};

class RibbonChainModel : public IRibbonChainModel, public std::enable_shared_from_this<RibbonChainModel> {
 public:
  explicit RibbonChainModel(std::vector<Vector2Int> parts) : _parts(std::move(parts)) {}
  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  // Raises OnDestroy, then forgets every listener: a second call raises nothing.
  void Destroy() override;

 private:
  std::vector<Vector2Int> _parts;
};

class RibbonChainLevelModelBuilder : public ILevelModelBuilder {
 public:
  RibbonChainLevelModelBuilder(IBlockModelFactory& blockModelFactory, ILevelDataModel<IRibbonChainModel>& chains)
      : _blockModelFactory(blockModelFactory), _chains(chains) {}
  // The ribbon blocks of every chain in file order; each chain is put once its blocks exist.
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _blockModelFactory;
  ILevelDataModel<IRibbonChainModel>& _chains;
};

class IRibbonController {
 public:
  virtual ~IRibbonController() = default;
};

class RibbonController : public IRibbonController, public engine::IDisposable {
 public:
  // A ribbon blow that breaks the rest of a chain: more than any ribbon can hold.
  static constexpr std::int32_t BreakDamage = 99;

  RibbonController(IBlockDamageController& blockDamageController, ILevelModel& levelModel,
                   ILevelDataModel<IRibbonChainModel>& ribbonChains, BoardAnnouncements& announcements);
  void Dispose() override { _subscriptions.Clear(); }

  // The live chains in the order they were put.
  const std::vector<IRibbonChainModel*>& RibbonChains() const { return _ribbonChains; }

 private:
  void OnBlockDamage(IBlockModel& block, const BlockDamageInfo& info);
  void OnBlockDestroy(IBlockModel& block);
  // The first live chain through the cell, held so it outlives its own destruction.
  std::shared_ptr<IRibbonChainModel> FindChain(Vector2Int cell) const;

  IBlockDamageController& _blockDamageController;
  ILevelModel& _levelModel;
  ILevelDataModel<IRibbonChainModel>& _chainsData;
  BoardAnnouncements& _announcements;
  std::vector<IRibbonChainModel*> _ribbonChains;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
