#pragma once
// The saved state of the home scene's building slots and clutter objects (key
// "BuildingsStateStorageData"): per slot whether it is shown, its design variant and
// stage, and the unlocked variants with their stages; per clutter object whether it is
// shown. Every change saves the whole record.
//
// Entries come into being on first touch; each list holds at most one entry per key and
// the first entry with a key wins a lookup.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "meta/buildings/building_id.h"
#include "storage/data_storage.h"
#include "storage/storage_defaults.h"

namespace meta {

struct BuildingStateData {
  EBuildingId Type = EBuildingId::None;
  std::int32_t Variant = 0;
  std::int32_t VariantProgress = 0;
  bool IsVisible = false;
  bool ChoiceMade = false;
  bool NonDefaultChoiceMade = false;
  // Quest gate; set only in entries of the designer's default record.
  std::int32_t QuestNumber = 0;
  std::int32_t QuestTask = 0;

  bool operator==(const BuildingStateData&) const = default;
};

struct GarbageStateData {
  std::string ID;  // compared exactly
  bool IsVisible = false;
  std::int32_t QuestNumber = 0;
  std::int32_t QuestTask = 0;

  bool operator==(const GarbageStateData&) const = default;
};

struct BuildingStateVariantProgressData {
  std::int32_t VariantIndex = 0;
  std::int32_t Progress = 0;

  bool operator==(const BuildingStateVariantProgressData&) const = default;
};

struct BuildingStateVariantData {
  EBuildingId Type = EBuildingId::None;
  std::vector<BuildingStateVariantProgressData> VariantProgress;

  bool operator==(const BuildingStateVariantData&) const = default;
};

struct BuildingsStateStorageData {
  std::vector<BuildingStateData> Buildings;
  std::vector<GarbageStateData> Garbage;
  // Carried along only; the event-clutter chain reads it from the default record.
  std::vector<GarbageStateData> EventGarbage;
  std::vector<BuildingStateVariantData> BuildingVariants;

  bool operator==(const BuildingsStateStorageData&) const = default;
};

bool ReadRecord(const std::string& text, BuildingsStateStorageData& out);
std::string WriteRecord(const BuildingsStateStorageData& record);
// The building state a new player starts with: "BuildingsStateStorageData.json" of the
// defaults.
storage::DefaultRecordSource BuildingsStateDefaultRecordSource();

// The payload of the variant events.
struct ChangedBuildingModel {
  EBuildingId BuildingType = EBuildingId::None;
  std::int32_t Variant = 0;
  std::int32_t Progress = 0;
  bool IsManual = false;
};

class IBuildingsStateStorage {
 public:
  virtual ~IBuildingsStateStorage() = default;
  engine::Event<const ChangedBuildingModel&> OnBuildingVariantChange;
  engine::Event<const ChangedBuildingModel&> OnBuildingDefaultVariant;
  engine::Event<const std::string&> OnGarbageChange;
  engine::Event<EBuildingId, bool> OnBuildingVisibilityChange;

  // The live list, in order of first touch.
  virtual const std::vector<BuildingStateData>& GetAllBuildings() const = 0;
  // The stored entry or nullptr; creates nothing.
  virtual const BuildingStateData* GetBuildingData(EBuildingId buildingId) const = 0;
  virtual std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const = 0;
  // The live variant entries of the slot, or nullptr when it has no variant record.
  virtual const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const = 0;
  // 0 when the slot or the variant has no entry.
  virtual std::int32_t GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const = 0;
  // A new slot entry takes the variant and progress (hidden); an existing one keeps
  // its own. The choice counts as not made; the variant's stage is set. No event.
  virtual void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) = 0;
  virtual void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) = 0;
  virtual void SetBuildingDefault(EBuildingId buildingType) = 0;
  // Without variant entries the slot first gets one for variant 0 at stage 0.
  virtual void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) = 0;
  // Nothing when the slot or the entry is missing.
  virtual void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) = 0;
  // Raises OnBuildingVisibilityChange also for an unchanged value.
  virtual void SetBuildingVisible(EBuildingId buildingId, bool isEnabled) = 0;
  // An id without an entry gets one with the default (saved); the default counts only then.
  virtual bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) = 0;
  // Raises OnGarbageChange also for an unchanged value; a new entry starts visible.
  virtual void SetGarbageVisible(const std::string& garbageID, bool isVisible) = 0;
  // In the given order; OnGarbageChange for each changed flag; one save when not empty.
  virtual void SetGarbagesVisible(const std::vector<std::pair<std::string, bool>>& garbages) = 0;
};

class BuildingsStateStorage : public storage::DataStorage<BuildingsStateStorageData>, public IBuildingsStateStorage {
 public:
  static constexpr const char* StorageKey = "BuildingsStateStorageData";
  static constexpr std::int32_t DefaultBuildingVariantProgress = 0;
  static constexpr std::int32_t DefaultBuildingVariant = 0;
  static constexpr bool DefaultBuildingVisibility = false;
  static constexpr bool DefaultGarbageVisibility = true;

  BuildingsStateStorage() : DataStorage(StorageKey) {}

  const std::vector<BuildingStateData>& GetAllBuildings() const override { return _data.Buildings; }
  const BuildingStateData* GetBuildingData(EBuildingId buildingId) const override;
  std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const override;
  const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const override;
  std::int32_t GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const override;
  void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;
  void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  void SetBuildingDefault(EBuildingId buildingType) override;
  void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) override;
  void SetBuildingVisible(EBuildingId buildingId, bool isEnabled) override;
  bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) override;
  void SetGarbageVisible(const std::string& garbageID, bool isVisible) override;
  void SetGarbagesVisible(const std::vector<std::pair<std::string, bool>>& garbages) override;

  const GarbageStateData* GetGarbageData(const std::string& garbageId) const;

  void Dispose() override;

 private:
  BuildingStateData& GetOrCreateBuilding(EBuildingId buildingId, std::int32_t variant, std::int32_t progress);
  GarbageStateData& GetOrCreateGarbage(const std::string& garbageId, bool defaultVisibility);
  BuildingStateVariantData* FindVariants(EBuildingId buildingId);
  const BuildingStateVariantData* FindVariants(EBuildingId buildingId) const;
};

}  // namespace meta
