#pragma once
// A tap on a building: the building's interaction model names its slot, and the
// design executor opens the building design window for a slot with a choice to make.

#include "meta/buildings/building_id.h"
#include "meta/interaction/object_interaction.h"

namespace ui {
class IUiController;
}

namespace meta {

class IBuildingWindow;
class IBuildingsStateStorage;

class IBuildingInteractionModel {
 public:
  virtual ~IBuildingInteractionModel() = default;
  virtual EBuildingId BuildingType() const = 0;
};

// Marks a tappable object as belonging to a slot's design.
class BuildingInteractionModel : public AbstractObjectInteractionModel, public IBuildingInteractionModel {
 public:
  explicit BuildingInteractionModel(EBuildingId buildingType = EBuildingId::None) : _buildingType(buildingType) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::BuildingDesign; }
  EBuildingId BuildingType() const override { return _buildingType; }
  void SetBuildingType(EBuildingId buildingType) { _buildingType = buildingType; }

 private:
  EBuildingId _buildingType;
};

class BuildingDesignInteractionExecutor : public IObjectInteractionExecutor {
 public:
  // Reads the saved store, not the proxy: the unlocked variants are the saved ones.
  BuildingDesignInteractionExecutor(IBuildingWindow& buildingWindow, ui::IUiController& uiController,
                                    IBuildingsStateStorage& buildingsState);

  EObjectInteractionType InteractionType() const override { return _interactionType; }
  // Opens the window for a building model whose slot has at least two unlocked
  // variants; declines anything else.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition, engine::GameObject& touchObject) override;

 private:
  EObjectInteractionType _interactionType = EObjectInteractionType::BuildingDesign;
  IBuildingWindow& _buildingWindow;
  ui::IUiController& _uiController;
  IBuildingsStateStorage& _buildingsState;
};

}  // namespace meta
