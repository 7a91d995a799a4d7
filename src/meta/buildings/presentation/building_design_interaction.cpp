/*
 * Turns a tap on a building into an open design window: the tapped model yields its slot, the
 * saved store tells whether there is a choice, and the window gets its data before the controller
 * opens it.
 */
#include "meta/buildings/presentation/building_design_interaction.h"

#include "meta/buildings/building_window.h"
#include "meta/buildings/buildings_state_storage.h"
#include "ui/windows/ui_controller.h"

namespace meta {

BuildingDesignInteractionExecutor::BuildingDesignInteractionExecutor(IBuildingWindow& buildingWindow,
                                                                     ui::IUiController& uiController,
                                                                     IBuildingsStateStorage& buildingsState)
    : _buildingWindow(buildingWindow), _uiController(uiController), _buildingsState(buildingsState) {}

bool BuildingDesignInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2 /*touchPosition*/,
                                                   engine::GameObject& /*touchObject*/) {
  // A model that does not also implement the building interface casts to null, and the tap is
  // declined.
  auto* building = dynamic_cast<IBuildingInteractionModel*>(&model);
  if (!building) return false;
  // Without a choice to make the touch goes on to other handlers.
  if (_buildingsState.GetBuildingVariantCount(building->BuildingType()) < 2) return false;
  // This comes before the opening because the touch blocker reads the forced flag as windows
  // switch; false keeps the cancel button visible.
  _buildingWindow.SetData(building->BuildingType(), false);
  _uiController.OpenSingle(ui::EWindowType::Building);
  return true;
}

}  // namespace meta
