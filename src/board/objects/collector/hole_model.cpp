/*
 * Makes each path's model and collector block from the level data, and ends a path by raising its
 * destroy event. Build ties the collector to its model before Put, so that whoever learns of the
 * path there finds it complete.
 */
#include "board/objects/collector/hole_model.h"

#include "board/model/goal_data_controller.h"
#include "board/objects/collector/collector_level_data.h"

namespace board {

void HoleModel::Destroy() {
  // Locking the weak pointer gives null, where shared_from_this would throw, for a path no shared
  // pointer owns.
  auto self = weak_from_this().lock();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
}

HoleLevelModelBuilder::HoleLevelModelBuilder(IBlockModelFactory& blockFactory, ILevelDataModel<IHoleModel>& levelModel,
                                             ISoftTutorialDataController* softTutorialController)
    : _blockFactory(blockFactory), _levelModel(levelModel), _softTutorialController(softTutorialController) {}

BlockList HoleLevelModelBuilder::Build(const LevelData& data) {
  BlockList blocks;
  for (const HoleData& hole : data.Of<CollectorLevelData>().Holes) {
    // A path of no cell has nowhere to stand: it builds nothing.
    if (hole.Segments.empty()) continue;
    auto model = std::make_shared<HoleModel>(hole.Segments);
    auto collector = _blockFactory.CreateBlock(EBlockType::COLLECTOR, hole.Segments[0], kCollectorHealth,
                                               EChipType::NONE, EBombType::NONE);
    model->SetCollectorModel(collector);
    blocks.push_back(std::move(collector));
    _levelModel.Put(std::move(model));
  }
  // The tutorial is asked for once per build, and only if some path was built.
  if (!blocks.empty() && _softTutorialController != nullptr)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Hole);
  return blocks;
}

}  // namespace board
