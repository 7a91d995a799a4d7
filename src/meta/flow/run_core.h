#pragma once
// The one way from a home scene into a level scene: the scene's core-data controllers
// add what the level scene must know, the run record that outlives the switch is
// written, and the switcher activates the level scene. Nothing comes back this way:
// the level scene leaves its results in saved state and the home scene starts anew.

#include <memory>
#include <vector>

#include "app/scene_type.h"
#include "storage/player_records.h"

namespace app {
class IContextSwitcherController;
}

namespace meta {

// Adds what one kind of level scene needs to the run's record.
class ICoreDataController {
 public:
  virtual ~ICoreDataController() = default;
  virtual app::ESceneType SceneType() const = 0;
  // May change the record's fields in place.
  virtual void SetingData(storage::CoreSceneData& data) = 0;
};

class IRunCoreController {
 public:
  virtual ~IRunCoreController() = default;
  // `data` may be null: an empty record is made.
  virtual void Activate(app::ESceneType sceneType, std::shared_ptr<storage::CoreSceneData> data) = 0;
};

class RunCoreController : public IRunCoreController {
 public:
  RunCoreController(app::IContextSwitcherController& switcher, std::vector<ICoreDataController*> coreDataControllers,
                    storage::RunCoreData& runCoreData);

  // The controllers of that scene type fill the record in binding order (a later one
  // sees and may overwrite what an earlier one wrote); the record is written before the
  // switch is asked for, so a switch the curtains refuse still leaves it written.
  void Activate(app::ESceneType sceneType, std::shared_ptr<storage::CoreSceneData> data) override;

 private:
  app::IContextSwitcherController& _switcher;
  std::vector<ICoreDataController*> _coreDataControllers;
  storage::RunCoreData& _runCoreData;
};

}  // namespace meta
