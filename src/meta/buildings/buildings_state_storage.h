#pragma once
// The saved state of the home scene's building slots and clutter objects (key
// "BuildingsStateStorageData"): per slot whether it is shown, its design variant and
// stage, and the unlocked variants with their stages; per clutter object whether it is
// shown. Every change saves the whole record.
//
// Entries come into being on first touch; each list holds at most one entry per key and
// the first entry with a key wins a lookup.

#include <cstdint>
#include <map>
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

// Slot -> visibility, in the order given (the order the events come in).
using BuildingVisibilityList = std::vector<std::pair<EBuildingId, bool>>;
// Clutter id -> visibility, in the order given.
using GarbageVisibilityList = std::vector<std::pair<std::string, bool>>;

// What the building state announces, apart from what it holds: a view listens here,
// on a store or on the proxy, which relays the store that is current.
class IBuildingStateEvents {
 public:
  virtual ~IBuildingStateEvents() = default;
  engine::Event<const ChangedBuildingModel&> OnBuildingVariantChange;
  engine::Event<const ChangedBuildingModel&> OnBuildingDefaultVariant;
  engine::Event<const ChangedBuildingModel&> OnBuildingVariantConfirm;
  engine::Event<const ChangedBuildingModel&> OnBuildingVariantCancel;
  engine::Event<const std::string&> OnGarbageChange;
  engine::Event<EBuildingId, bool> OnBuildingVisibilityChange;
  engine::Event<EBuildingId> OnBuildingRemoved;

  // Every event of `from` raised again here, for as long as the bag lives.
  [[nodiscard]] engine::SubscriptionBag RelayEventsOf(IBuildingStateEvents& from);
  // Drops every subscriber of every event.
  void ClearEvents();
};

// The building state as the home scene reads and changes it. The saved store below,
// the unsaved overlay of a cutscene and the room event's rooms answer it, all through
// BuildingStateLists below; the proxy (building_storage_proxy.h) says which one is
// current.
//
// Returned pointers and lists are the live entries: read them at once, before the next
// change of the store.
class IBuildingsStateStorage : public IBuildingStateEvents {
 public:
  // Creates the slot's entry when it has none (the reads that can write).
  virtual std::int32_t GetBuildingVariant(EBuildingId buildingType) = 0;
  // Variant 0 at stage 0, the choice not made.
  virtual void SetBuildingDefault(EBuildingId buildingType) = 0;
  // Shows the variant at its recorded stage and unlocks it when it was not.
  virtual void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) = 0;
  // Changes nothing; tells the listeners the design was kept.
  virtual void ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) = 0;
  // Goes back to `variant`, the design shown before the window opened.
  virtual void CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) = 0;
  virtual bool GetBuildingVisible(EBuildingId buildingId) = 0;
  // Raises OnBuildingVisibilityChange also for an unchanged value.
  virtual void SetBuildingVisible(EBuildingId buildingId, bool isEnabled) = 0;
  // An id without an entry gets one with the default; the default counts only then.
  virtual bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) = 0;
  // Raises OnGarbageChange also for an unchanged value; a new entry starts visible.
  virtual void SetGarbageVisible(const std::string& garbageID, bool isVisible) = 0;
  // In the given order.
  virtual void SetGarbagesVisible(const GarbageVisibilityList& garbages) = 0;
  virtual void SetBuildingsVisible(const BuildingVisibilityList& buildings) = 0;
  // The merges of a cutscene's overlay: an entry already held takes only the given
  // variant and visibility (clutter: visibility); one not held is taken whole. No
  // events.
  virtual void UpdateBuildings(const std::vector<BuildingStateData>& buildings) = 0;
  virtual void UpdateGarbage(const std::vector<GarbageStateData>& garbage) = 0;
  // The entry or nullptr; creates nothing.
  virtual const BuildingStateData* GetBuildingData(EBuildingId buildingId) const = 0;
  virtual const GarbageStateData* GetGarbageData(const std::string& garbageId) const = 0;
  // The slot's variant record stays.
  virtual void RemoveBuilding(EBuildingId buildingId) = 0;
  // The saved lists, in order of first touch.
  virtual const std::vector<GarbageStateData>& GetAllGarbage() const = 0;
  virtual const std::vector<BuildingStateData>& GetAllBuildings() const = 0;
  // Starts over from an empty record (not the designer's default one).
  virtual void FullResetBuildings() = 0;
  virtual std::map<EBuildingId, bool> GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) = 0;
  // 0 when the slot or the variant has no entry.
  virtual std::int32_t GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const = 0;
  virtual std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const = 0;
  // Unlocks exactly this variant (a new record holds only it).
  virtual void AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex, std::int32_t progress) = 0;
  // The slot's unlocked variants, or nullptr when it has no variant record.
  virtual const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const = 0;
  // A new slot entry takes the variant and progress (hidden); an existing one keeps
  // its own. The choice counts as not made; the variant's stage is set. No event.
  virtual void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) = 0;
  // Appends records and variant indices not held; a held index keeps its stage.
  virtual void UpdateVariants(const std::vector<BuildingStateVariantData>& variants) = 0;
  // The saved visibility; creates nothing.
  virtual bool IsBuildingVisibleInMeta(EBuildingId buildingId) const = 0;
  // As SetBuildingVisible, without the event.
  virtual void SaveBuildingVisible(EBuildingId buildingId, bool isVisible) = 0;
  virtual void ClearBuildingVariants() = 0;
  // Without variant entries the slot first gets one for variant 0 at stage 0.
  virtual void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) = 0;
  // Nothing when the slot or the entry is missing.
  virtual void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) = 0;
};

// The contract's operations, written once over one record of lists. The saved store,
// the cutscene overlay (temporary_building_state_storage.h) and the room event's rooms
// all keep their slots, clutter and variants as a BuildingsStateStorageData and differ
// only in a few hooks: where the lists are, what a change does, what a first touch
// copies. Each writes only the operations it answers differently.
class BuildingStateLists : public virtual IBuildingsStateStorage {
 public:
  static constexpr std::int32_t DefaultBuildingVariantProgress = 0;
  static constexpr std::int32_t DefaultBuildingVariant = 0;
  static constexpr bool DefaultBuildingVisibility = false;
  static constexpr bool DefaultGarbageVisibility = true;

  std::int32_t GetBuildingVariant(EBuildingId buildingType) override;
  void SetBuildingDefault(EBuildingId buildingType) override;
  void SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  void ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) override;
  void CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) override;
  bool GetBuildingVisible(EBuildingId buildingId) override;
  void SetBuildingVisible(EBuildingId buildingId, bool isEnabled) override;
  bool GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) override;
  void SetGarbageVisible(const std::string& garbageID, bool isVisible) override;
  void SetGarbagesVisible(const GarbageVisibilityList& garbages) override;
  void SetBuildingsVisible(const BuildingVisibilityList& buildings) override;
  void UpdateBuildings(const std::vector<BuildingStateData>& buildings) override;
  void UpdateGarbage(const std::vector<GarbageStateData>& garbage) override;
  const BuildingStateData* GetBuildingData(EBuildingId buildingId) const override;
  const GarbageStateData* GetGarbageData(const std::string& garbageId) const override;
  void RemoveBuilding(EBuildingId buildingId) override;
  const std::vector<GarbageStateData>& GetAllGarbage() const override;
  const std::vector<BuildingStateData>& GetAllBuildings() const override;
  void FullResetBuildings() override;
  std::map<EBuildingId, bool> GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) override;
  std::int32_t GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const override;
  std::int32_t GetBuildingVariantCount(EBuildingId buildingId) const override;
  void AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex, std::int32_t progress) override;
  const std::vector<BuildingStateVariantProgressData>* GetBuildingVariants(EBuildingId buildingId) const override;
  void UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;
  void UpdateVariants(const std::vector<BuildingStateVariantData>& variants) override;
  bool IsBuildingVisibleInMeta(EBuildingId buildingId) const override;
  void SaveBuildingVisible(EBuildingId buildingId, bool isVisible) override;
  void ClearBuildingVariants() override;
  void SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  void ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) override;

  // The first entry with the key, made (and the change announced) when missing.
  BuildingStateData& GetOrCreateBuilding(BuildingsStateStorageData& lists, EBuildingId buildingId,
                                         std::int32_t variant = DefaultBuildingVariant,
                                         std::int32_t progress = DefaultBuildingVariantProgress);
  GarbageStateData& GetOrCreateGarbage(BuildingsStateStorageData& lists, const std::string& garbageId,
                                       bool defaultVisibility);

 protected:
  // The lists worked on, or nullptr while there are none (a room without a record):
  // reads then answer 0, false or nothing and writes change nothing.
  virtual BuildingsStateStorageData* Lists() = 0;
  const BuildingsStateStorageData* ReadLists() const { return const_cast<BuildingStateLists*>(this)->Lists(); }
  // The lists changed (an entry made on first touch included).
  virtual void ListsChanged() = 0;
  // The entries a first touch makes; by default hidden at the given design (clutter:
  // with the given visibility).
  virtual BuildingStateData NewBuilding(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) const;
  virtual GarbageStateData NewGarbage(const std::string& garbageId, bool defaultVisibility) const;

  void RaiseVariantChange(EBuildingId buildingType, std::int32_t variant, std::int32_t progress, bool isManual);
};

// The saved store. Every change saves the whole record; an operation that makes
// several changes may announce several saves, which the save layer folds into one
// write inside a change scope.
class BuildingsStateStorage : public storage::DataStorage<BuildingsStateStorageData>, public BuildingStateLists {
 public:
  static constexpr const char* StorageKey = "BuildingsStateStorageData";

  BuildingsStateStorage() : DataStorage(StorageKey) {}

  void Dispose() override;

 protected:
  BuildingsStateStorageData* Lists() override { return &_data; }
  void ListsChanged() override { Changed(); }
};

// Reports every slot number of the record that names no slot of this build, with
// where it stands ("Buildings[3].Type"), as warnings that begin with `owner`.
void LogUnknownBuildingIds(const BuildingsStateStorageData& record, const std::string& owner);

// The lookups every store shares: the first entry with the key, or nullptr.
BuildingStateData* FindBuildingEntry(std::vector<BuildingStateData>& list, EBuildingId buildingId);
const BuildingStateData* FindBuildingEntry(const std::vector<BuildingStateData>& list, EBuildingId buildingId);
GarbageStateData* FindGarbageEntry(std::vector<GarbageStateData>& list, const std::string& garbageId);
const GarbageStateData* FindGarbageEntry(const std::vector<GarbageStateData>& list, const std::string& garbageId);
BuildingStateVariantData* FindVariantsEntry(std::vector<BuildingStateVariantData>& list, EBuildingId buildingId);
const BuildingStateVariantData* FindVariantsEntry(const std::vector<BuildingStateVariantData>& list,
                                                  EBuildingId buildingId);
// The progress entry of `variant` in a record's list, or nullptr.
BuildingStateVariantProgressData* FindProgressEntry(std::vector<BuildingStateVariantProgressData>& list,
                                                    std::int32_t variant);

// The merge rules shared by the saved store and the overlay (see UpdateBuildings ...).
void MergeBuildings(std::vector<BuildingStateData>& into, const std::vector<BuildingStateData>& from);
void MergeGarbage(std::vector<GarbageStateData>& into, const std::vector<GarbageStateData>& from);
void MergeVariants(std::vector<BuildingStateVariantData>& into, const std::vector<BuildingStateVariantData>& from);
// AddBuildingVariant on a list of records: sets the variant's stage, appending the
// record or entry when missing.
void AddVariantEntry(std::vector<BuildingStateVariantData>& list, EBuildingId buildingId, std::int32_t variant,
                     std::int32_t progress);

}  // namespace meta
