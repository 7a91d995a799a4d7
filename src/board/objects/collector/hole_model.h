#pragma once
// Collector paths: the run-time model of one path of the level file (the cells in travel
// order, the collector block that travels them) and the level builder that makes each
// path's model and puts its collector on the path's first cell.

#include <memory>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"

namespace board {

class ISoftTutorialDataController;

class IHoleModel : public IOnDestroy<IHoleModel>, public std::enable_shared_from_this<IHoleModel> {
 public:
  virtual const std::vector<Vector2Int>& Segments() const = 0;
  virtual IBlockModel* CollectorModel() const = 0;
  virtual void SetCollectorModel(std::shared_ptr<IBlockModel> collector) = 0;
};

class HoleModel : public IHoleModel {
 public:
  explicit HoleModel(std::vector<Vector2Int> segments) : _segments(std::move(segments)) {}
  const std::vector<Vector2Int>& Segments() const override { return _segments; }
  IBlockModel* CollectorModel() const override { return _collectorModel.get(); }
  void SetCollectorModel(std::shared_ptr<IBlockModel> collector) override { _collectorModel = std::move(collector); }
  // Raises OnDestroy once (a second call raises nothing); the path outlives its own event
  // even when a listener held its last reference.
  void Destroy() override;

 private:
  std::vector<Vector2Int> _segments;
  std::shared_ptr<IBlockModel> _collectorModel;
};

// Health that never runs out: hits only charge a collector.
inline constexpr std::int32_t kCollectorHealth = 2147483647;

class HoleLevelModelBuilder : public ILevelModelBuilder {
 public:
  // Without a tutorial service no tutorial is asked for.
  HoleLevelModelBuilder(IBlockModelFactory& blockFactory, ILevelDataModel<IHoleModel>& levelModel,
                        ISoftTutorialDataController* softTutorialController);
  // One collector block per path, in path order; each path's model is put as it is made.
  BlockList Build(const LevelData& data) override;

 private:
  IBlockModelFactory& _blockFactory;
  ILevelDataModel<IHoleModel>& _levelModel;
  ISoftTutorialDataController* _softTutorialController;
};

}  // namespace board
