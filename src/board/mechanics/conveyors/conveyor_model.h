#pragma once
// Conveyor belts: the run-time model of one belt of the level file (its cells in belt
// order) and the level builder that puts every belt into the level's conveyor set.

#include <memory>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"

namespace board {

class ISoftTutorialDataController;

class IConveyorModel : public IOnDestroy<IConveyorModel>, public std::enable_shared_from_this<IConveyorModel> {
 public:
  virtual const std::vector<Vector2Int>& Segments() const = 0;
};

class ConveyorModel : public IConveyorModel {
 public:
  explicit ConveyorModel(std::vector<Vector2Int> segments) : _segments(std::move(segments)) {}
  const std::vector<Vector2Int>& Segments() const override { return _segments; }
  // Raises OnDestroy once; the belt outlives its own event even when a listener held its
  // last reference.
  void Destroy() override {
    auto self = weak_from_this().lock();
    OnDestroy.Raise(*this);
    OnDestroy.Clear();
  }

 private:
  std::vector<Vector2Int> _segments;
};

// Two cells are neighbours when neither coordinate differs by more than one (diagonals and
// the cell itself included); between cells that are not, a belt's blocks pass through
// portals.
inline bool AreConveyorNeighbours(Vector2Int a, Vector2Int b) {
  return (a.x - b.x <= 1 && b.x - a.x <= 1) && (a.y - b.y <= 1 && b.y - a.y <= 1);
}

class ConveyorLevelModelBuilder : public ILevelModelBuilder {
 public:
  // Without a tutorial service no tutorial is asked for.
  ConveyorLevelModelBuilder(ILevelDataModel<IConveyorModel>& levelModel,
                            ISoftTutorialDataController* softTutorialController)
      : _levelModel(levelModel), _softTutorialController(softTutorialController) {}
  // Puts the belts; adds no blocks.
  BlockList Build(const LevelData& data) override;

 private:
  ILevelDataModel<IConveyorModel>& _levelModel;
  ISoftTutorialDataController* _softTutorialController;
};

}  // namespace board
