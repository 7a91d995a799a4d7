#include "meta/buildings/buildings_state_storage.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "meta/buildings/buildings_state_codec.h"

namespace meta {

// Written in the record's field order, as the record is described.
const codec::Record<BuildingsStateStorageData>& BuildingsStateCodec() {
  using codec::ListOf;
  using codec::Record;
  constexpr auto kSaved = codec::Rules::Saved;
  static const auto& building = *new auto(Record<BuildingStateData>(kSaved)
                                              .KeepOrder()
                                              .Field("Type", &BuildingStateData::Type)
                                              .Field("Variant", &BuildingStateData::Variant)
                                              .Field("VariantProgress", &BuildingStateData::VariantProgress)
                                              .Field("IsVisible", &BuildingStateData::IsVisible)
                                              .Field("ChoiceMade", &BuildingStateData::ChoiceMade)
                                              .Field("NonDefaultChoiceMade", &BuildingStateData::NonDefaultChoiceMade)
                                              .Field("QuestNumber", &BuildingStateData::QuestNumber)
                                              .Field("QuestTask", &BuildingStateData::QuestTask));
  static const auto& garbage = *new auto(Record<GarbageStateData>(kSaved)
                                             .KeepOrder()
                                             .Field("ID", &GarbageStateData::ID, codec::TextOrNull{})
                                             .Field("IsVisible", &GarbageStateData::IsVisible)
                                             .Field("QuestNumber", &GarbageStateData::QuestNumber)
                                             .Field("QuestTask", &GarbageStateData::QuestTask));
  static const auto& progress = *new auto(Record<BuildingStateVariantProgressData>(kSaved)
                                              .KeepOrder()
                                              .Field("VariantIndex", &BuildingStateVariantProgressData::VariantIndex)
                                              .Field("Progress", &BuildingStateVariantProgressData::Progress));
  static const auto& variants = *new auto(Record<BuildingStateVariantData>(kSaved)
                                              .KeepOrder()
                                              .Field("Type", &BuildingStateVariantData::Type)
                                              .Field("VariantProgress", &BuildingStateVariantData::VariantProgress,
                                                     ListOf<BuildingStateVariantProgressData>(progress)));
  using Data = BuildingsStateStorageData;
  static const auto& codec =
      *new auto(Record<Data>(kSaved)
                    .KeepOrder()
                    .Field("Buildings", &Data::Buildings, ListOf<BuildingStateData>(building))
                    .Field("Garbage", &Data::Garbage, ListOf<GarbageStateData>(garbage))
                    .Field("EventGarbage", &Data::EventGarbage, ListOf<GarbageStateData>(garbage))
                    .Field("BuildingVariants", &Data::BuildingVariants, ListOf<BuildingStateVariantData>(variants)));
  return codec;
}

bool ReadRecord(const std::string& text, BuildingsStateStorageData& out) {
  return codec::ReadInto(BuildingsStateCodec(), text, out);
}

std::string WriteRecord(const BuildingsStateStorageData& record) { return BuildingsStateCodec().WriteText(record); }

// ---- lookups and merges shared by the stores ----

BuildingStateData* FindBuildingEntry(std::vector<BuildingStateData>& list, EBuildingId buildingId) {
  for (auto& entry : list)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

const BuildingStateData* FindBuildingEntry(const std::vector<BuildingStateData>& list, EBuildingId buildingId) {
  for (const auto& entry : list)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

GarbageStateData* FindGarbageEntry(std::vector<GarbageStateData>& list, const std::string& garbageId) {
  for (auto& entry : list)
    if (entry.ID == garbageId) return &entry;
  return nullptr;
}

const GarbageStateData* FindGarbageEntry(const std::vector<GarbageStateData>& list, const std::string& garbageId) {
  for (const auto& entry : list)
    if (entry.ID == garbageId) return &entry;
  return nullptr;
}

BuildingStateVariantData* FindVariantsEntry(std::vector<BuildingStateVariantData>& list, EBuildingId buildingId) {
  for (auto& entry : list)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

const BuildingStateVariantData* FindVariantsEntry(const std::vector<BuildingStateVariantData>& list,
                                                  EBuildingId buildingId) {
  for (const auto& entry : list)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

BuildingStateVariantProgressData* FindProgressEntry(std::vector<BuildingStateVariantProgressData>& list,
                                                    std::int32_t variant) {
  for (auto& entry : list)
    if (entry.VariantIndex == variant) return &entry;
  return nullptr;
}

void MergeBuildings(std::vector<BuildingStateData>& into, const std::vector<BuildingStateData>& from) {
  for (const auto& given : from) {
    if (auto* stored = FindBuildingEntry(into, given.Type)) {
      stored->Variant = given.Variant;
      stored->IsVisible = given.IsVisible;
    } else {
      into.push_back(given);
    }
  }
}

void MergeGarbage(std::vector<GarbageStateData>& into, const std::vector<GarbageStateData>& from) {
  for (const auto& given : from) {
    if (auto* stored = FindGarbageEntry(into, given.ID))
      stored->IsVisible = given.IsVisible;
    else
      into.push_back(given);
  }
}

void MergeVariants(std::vector<BuildingStateVariantData>& into, const std::vector<BuildingStateVariantData>& from) {
  for (const auto& given : from) {
    auto* stored = FindVariantsEntry(into, given.Type);
    if (!stored) {
      into.push_back(given);
      continue;
    }
    // An unlocked variant keeps the stage it was saved with.
    for (const auto& entry : given.VariantProgress)
      if (!FindProgressEntry(stored->VariantProgress, entry.VariantIndex)) stored->VariantProgress.push_back(entry);
  }
}

void AddVariantEntry(std::vector<BuildingStateVariantData>& list, EBuildingId buildingId, std::int32_t variant,
                     std::int32_t progress) {
  auto* record = FindVariantsEntry(list, buildingId);
  if (!record) {
    list.push_back(BuildingStateVariantData{buildingId, {BuildingStateVariantProgressData{variant, progress}}});
    return;
  }
  if (auto* entry = FindProgressEntry(record->VariantProgress, variant))
    entry->Progress = progress;
  else
    record->VariantProgress.push_back(BuildingStateVariantProgressData{variant, progress});
}

void LogUnknownBuildingIds(const BuildingsStateStorageData& record, const std::string& owner) {
  const auto report = [&owner](const char* list, std::size_t index, EBuildingId type) {
    if (IsKnownBuildingId(type)) return;
    engine::Log::Warning(owner + ": " + list + "[" + std::to_string(index) + "].Type " +
                         std::to_string(static_cast<std::int32_t>(type)) +
                         " names no building slot of this version; the entry is kept as saved");
  };
  for (std::size_t i = 0; i < record.Buildings.size(); ++i) report("Buildings", i, record.Buildings[i].Type);
  for (std::size_t i = 0; i < record.BuildingVariants.size(); ++i)
    report("BuildingVariants", i, record.BuildingVariants[i].Type);
}

// ---- the saved store ----

void BuildingsStateStorage::OnDataSet() {
  LogUnknownBuildingIds(_data, std::string("BuildingsStateStorage ") + StorageKey);
}

const BuildingStateData* BuildingsStateStorage::GetBuildingData(EBuildingId buildingId) const {
  return FindBuildingEntry(_data.Buildings, buildingId);
}

const GarbageStateData* BuildingsStateStorage::GetGarbageData(const std::string& garbageId) const {
  return FindGarbageEntry(_data.Garbage, garbageId);
}

BuildingStateData* BuildingsStateStorage::FindBuilding(EBuildingId buildingId) {
  return FindBuildingEntry(_data.Buildings, buildingId);
}

BuildingStateVariantData* BuildingsStateStorage::FindVariants(EBuildingId buildingId) {
  return FindVariantsEntry(_data.BuildingVariants, buildingId);
}

const BuildingStateVariantData* BuildingsStateStorage::FindVariants(EBuildingId buildingId) const {
  return FindVariantsEntry(_data.BuildingVariants, buildingId);
}

std::int32_t BuildingsStateStorage::GetBuildingVariantCount(EBuildingId buildingId) const {
  const auto* variants = FindVariants(buildingId);
  return variants ? static_cast<std::int32_t>(variants->VariantProgress.size()) : 0;
}

const std::vector<BuildingStateVariantProgressData>* BuildingsStateStorage::GetBuildingVariants(
    EBuildingId buildingId) const {
  const auto* variants = FindVariants(buildingId);
  return variants ? &variants->VariantProgress : nullptr;
}

std::int32_t BuildingsStateStorage::GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const {
  if (const auto* variants = FindVariants(buildingId))
    for (const auto& entry : variants->VariantProgress)
      if (entry.VariantIndex == variant) return entry.Progress;
  return 0;
}

BuildingStateData& BuildingsStateStorage::GetOrCreateBuilding(EBuildingId buildingId, std::int32_t variant,
                                                              std::int32_t progress) {
  if (auto* entry = FindBuilding(buildingId)) return *entry;
  BuildingStateData entry;
  entry.Type = buildingId;
  entry.Variant = variant;
  entry.VariantProgress = progress;
  entry.IsVisible = DefaultBuildingVisibility;
  _data.Buildings.push_back(entry);
  Changed();
  // Looked up again: the reference must not depend on what a save handler did.
  return *FindBuilding(buildingId);
}

GarbageStateData& BuildingsStateStorage::GetOrCreateGarbage(const std::string& garbageId, bool defaultVisibility) {
  if (auto* entry = FindGarbageEntry(_data.Garbage, garbageId)) return *entry;
  GarbageStateData entry;
  entry.ID = garbageId;
  entry.IsVisible = defaultVisibility;
  _data.Garbage.push_back(entry);
  Changed();
  return *FindGarbageEntry(_data.Garbage, garbageId);
}

std::int32_t BuildingsStateStorage::GetBuildingVariant(EBuildingId buildingType) {
  return GetOrCreateBuilding(buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress).Variant;
}

void BuildingsStateStorage::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant,
                                                  std::int32_t progress) {
  GetOrCreateBuilding(buildingType, variant, progress).ChoiceMade = false;
  SetBuildingVariantProgress(buildingType, variant, progress);
  Changed();
}

void BuildingsStateStorage::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce,
                                               bool isManual) {
  const std::int32_t progress = GetBuildingVariantProgress(buildingType, variant);
  auto& entry = GetOrCreateBuilding(buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  entry.Variant = variant;
  entry.ChoiceMade = !isForce;
  entry.VariantProgress = progress;
  SetBuildingVariantProgress(buildingType, variant, progress);
  Changed();
  if (OnBuildingVariantChange.HasSubscribers())
    OnBuildingVariantChange.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), isManual});
}

void BuildingsStateStorage::ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  if (OnBuildingVariantConfirm.HasSubscribers())
    OnBuildingVariantConfirm.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

void BuildingsStateStorage::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  const std::int32_t progress = GetBuildingVariantProgress(buildingType, variant);
  auto& entry = GetOrCreateBuilding(buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  entry.Variant = variant;
  entry.ChoiceMade = true;
  entry.VariantProgress = progress;
  Changed();
  if (OnBuildingVariantCancel.HasSubscribers())
    OnBuildingVariantCancel.Raise(ChangedBuildingModel{buildingType, variant, progress, false});
}

void BuildingsStateStorage::SetBuildingDefault(EBuildingId buildingType) {
  auto& entry = GetOrCreateBuilding(buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  entry.Variant = 0;
  entry.VariantProgress = 0;
  entry.ChoiceMade = false;
  SetBuildingVariantProgress(buildingType, 0, 0);
  Changed();
  if (OnBuildingDefaultVariant.HasSubscribers())
    OnBuildingDefaultVariant.Raise(ChangedBuildingModel{buildingType, 0, 0, false});
}

void BuildingsStateStorage::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                       std::int32_t progress) {
  if (!FindVariants(buildingId)) {
    _data.BuildingVariants.push_back(BuildingStateVariantData{buildingId, {BuildingStateVariantProgressData{0, 0}}});
    Changed();
  }
  AddVariantEntry(_data.BuildingVariants, buildingId, variant, progress);
  Changed();
}

void BuildingsStateStorage::AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex,
                                               std::int32_t progress) {
  AddVariantEntry(_data.BuildingVariants, buildingId, variantIndex, progress);
  Changed();
}

void BuildingsStateStorage::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  auto* variants = FindVariants(buildingId);
  if (!variants) return;
  auto& list = variants->VariantProgress;
  const auto it = std::find_if(list.begin(), list.end(),
                               [index](const BuildingStateVariantProgressData& e) { return e.VariantIndex == index; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

void BuildingsStateStorage::ClearBuildingVariants() {
  _data.BuildingVariants.clear();
  Changed();
}

bool BuildingsStateStorage::GetBuildingVisible(EBuildingId buildingId) {
  return GetOrCreateBuilding(buildingId, DefaultBuildingVariant, DefaultBuildingVariantProgress).IsVisible;
}

bool BuildingsStateStorage::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  const auto* entry = GetBuildingData(buildingId);
  return entry && entry->IsVisible;
}

void BuildingsStateStorage::SaveBuildingVisible(EBuildingId buildingId, bool isVisible) {
  GetOrCreateBuilding(buildingId, DefaultBuildingVariant, DefaultBuildingVariantProgress).IsVisible = isVisible;
  Changed();
}

void BuildingsStateStorage::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  SaveBuildingVisible(buildingId, isEnabled);
  OnBuildingVisibilityChange.Raise(buildingId, isEnabled);
}

void BuildingsStateStorage::SetBuildingsVisible(const BuildingVisibilityList& buildings) {
  for (const auto& [id, visible] : buildings) {
    auto& entry = GetOrCreateBuilding(id, DefaultBuildingVariant, DefaultBuildingVariantProgress);
    if (entry.IsVisible == visible) continue;
    entry.IsVisible = visible;
    OnBuildingVisibilityChange.Raise(id, visible);
  }
  if (!buildings.empty()) Changed();
}

std::map<EBuildingId, bool> BuildingsStateStorage::GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) {
  std::map<EBuildingId, bool> result;
  for (const EBuildingId id : buildingsId) {
    const auto* entry = FindBuilding(id);
    if (!entry) {
      BuildingStateData created;
      created.Type = id;
      _data.Buildings.push_back(created);
      entry = &_data.Buildings.back();
    }
    result[id] = entry->IsVisible;
  }
  Changed();
  return result;
}

bool BuildingsStateStorage::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return GetOrCreateGarbage(garbageID, defaultVisibility).IsVisible;
}

void BuildingsStateStorage::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  GetOrCreateGarbage(garbageID, DefaultGarbageVisibility).IsVisible = isVisible;
  Changed();
  OnGarbageChange.Raise(garbageID);
}

void BuildingsStateStorage::SetGarbagesVisible(const GarbageVisibilityList& garbages) {
  for (const auto& [id, visible] : garbages) {
    auto& entry = GetOrCreateGarbage(id, DefaultGarbageVisibility);
    if (entry.IsVisible == visible) continue;
    entry.IsVisible = visible;
    const std::string changedId = entry.ID;
    OnGarbageChange.Raise(changedId);
  }
  if (!garbages.empty()) Changed();
}

void BuildingsStateStorage::UpdateBuildings(const std::vector<BuildingStateData>& buildings) {
  MergeBuildings(_data.Buildings, buildings);
  Changed();
}

void BuildingsStateStorage::UpdateGarbage(const std::vector<GarbageStateData>& garbage) {
  MergeGarbage(_data.Garbage, garbage);
  Changed();
}

void BuildingsStateStorage::UpdateVariants(const std::vector<BuildingStateVariantData>& variants) {
  MergeVariants(_data.BuildingVariants, variants);
  Changed();
}

void BuildingsStateStorage::RemoveBuilding(EBuildingId buildingId) {
  auto& list = _data.Buildings;
  const auto it =
      std::find_if(list.begin(), list.end(), [buildingId](const BuildingStateData& e) { return e.Type == buildingId; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
  OnBuildingRemoved.Raise(buildingId);
}

void BuildingsStateStorage::FullResetBuildings() {
  _data = BuildingsStateStorageData{};
  Changed();
}

void BuildingsStateStorage::Dispose() {
  OnBuildingVariantChange.Clear();
  OnBuildingDefaultVariant.Clear();
  OnBuildingVariantConfirm.Clear();
  OnBuildingVariantCancel.Clear();
  OnGarbageChange.Clear();
  OnBuildingVisibilityChange.Clear();
  OnBuildingRemoved.Clear();
  DataStorage::Dispose();
}

storage::DefaultRecordSource BuildingsStateDefaultRecordSource() {
  return storage::DefaultRecordSource::Of<BuildingsStateStorageData>("BuildingsStateStorageData.json");
}

}  // namespace meta
