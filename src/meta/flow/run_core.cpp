/*
 * Fills the run record through the controllers of the requested scene type, stores it and asks for
 * the scene switch.
 */
#include "meta/flow/run_core.h"

#include <memory>
#include <utility>

#include "app/scene_switching.h"

namespace meta {

RunCoreController::RunCoreController(app::IContextSwitcherController& switcher,
                                     std::vector<ICoreDataController*> coreDataControllers,
                                     storage::RunCoreData& runCoreData)
    : _switcher(switcher), _coreDataControllers(std::move(coreDataControllers)), _runCoreData(runCoreData) {
  // Nulls are dropped once here, so Activate can call each controller unchecked.
  std::erase(_coreDataControllers, nullptr);
}

void RunCoreController::Activate(app::ESceneType sceneType, std::shared_ptr<storage::CoreSceneData> data) {
  if (!data) data = std::make_shared<storage::CoreSceneData>();
  // A record passed by the caller is changed in place, not copied.
  for (ICoreDataController* controller : _coreDataControllers)
    if (controller->SceneType() == sceneType) controller->SetingData(*data);
  _runCoreData.RunScene = sceneType;
  _runCoreData.Data = std::move(data);
  _switcher.Activate(sceneType);
}

}  // namespace meta
