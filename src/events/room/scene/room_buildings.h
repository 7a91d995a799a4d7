#pragma once
// The room shown as the building state the home scene's building code reads: the
// room's saved items (its current room) answer every call, and their events are raised
// as this store's own. Bound in the room scene as its meta::IBuildingsStateStorage, so
// the shared cutscene overlay, proxy, switcher, clutter and building steps and the
// building views work on the room as they do on the diner.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/buildings/buildings_state_storage.h"

namespace events {

class IEventRoomItemsStorage;

class EventRoomBuildingsState : public meta::IBuildingsStateStorage, public engine::IDisposable {
 public:
  explicit EventRoomBuildingsState(IEventRoomItemsStorage& items);

  std::int32_t GetBuildingVariant(meta::EBuildingId buildingType) override;
  void SetBuildingDefault(meta::EBuildingId buildingType) override;
  void SetBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  void ConfirmBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant) override;
  void CancelBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant) override;
  bool GetBuildingVisible(meta::EBuildingId buildingId) override;
  void SetBuildingVisible(meta::EBuildingId buildingId, bool isEnabled) override;
  bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) override;
  void SetGarbageVisible(const std::string& garbageID, bool isVisible) override;
  void SetGarbagesVisible(const meta::GarbageVisibilityList& garbages) override;
  void SetBuildingsVisible(const meta::BuildingVisibilityList& buildings) override;
  void UpdateBuildings(const std::vector<meta::BuildingStateData>& buildings) override;
  void UpdateGarbage(const std::vector<meta::GarbageStateData>& garbage) override;
  const meta::BuildingStateData* GetBuildingData(meta::EBuildingId buildingId) const override;
  const meta::GarbageStateData* GetGarbageData(const std::string& garbageId) const override;
  void RemoveBuilding(meta::EBuildingId buildingId) override;
  const std::vector<meta::GarbageStateData>& GetAllGarbage() const override;
  const std::vector<meta::BuildingStateData>& GetAllBuildings() const override;
  void FullResetBuildings() override;
  std::map<meta::EBuildingId, bool> GetBuildingsVisible(const std::vector<meta::EBuildingId>& buildingsId) override;
  std::int32_t GetBuildingVariantProgress(meta::EBuildingId buildingId, std::int32_t variant) const override;
  std::int32_t GetBuildingVariantCount(meta::EBuildingId buildingId) const override;
  void AddBuildingVariant(meta::EBuildingId buildingId, std::int32_t variantIndex, std::int32_t progress) override;
  const std::vector<meta::BuildingStateVariantProgressData>* GetBuildingVariants(
      meta::EBuildingId buildingId) const override;
  void UnlockBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;
  void UpdateVariants(const std::vector<meta::BuildingStateVariantData>& variants) override;
  bool IsBuildingVisibleInMeta(meta::EBuildingId buildingId) const override;
  void SaveBuildingVisible(meta::EBuildingId buildingId, bool isVisible) override;
  void SetBuildingVariantProgress(meta::EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  // A room's designs are never taken back: refused, logged.
  void ClearBuildingVariants() override;
  void ClearBuildingVariant(meta::EBuildingId buildingId, std::int32_t index) override;

  void Dispose() override;

 private:
  IEventRoomItemsStorage& _items;
  std::array<engine::Subscription, 7> _relays;
};

}  // namespace events
