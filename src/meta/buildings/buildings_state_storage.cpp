// Least form of the buildings' saved store: what the save patches change.
#include "meta/buildings/buildings_state_storage.h"

#include <algorithm>

#include "storage/record_json_extra.h"
#include "storage/record_json_lists.h"

namespace meta {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;
using storage::record_json::ReadListMember;
using storage::record_json::WriteList;

namespace {

bool ReadBuilding(const json& value, BuildingStateData& out) {
  return extra::ReadEnumMember(value, "Type", out.Type) && rj::ReadMember(value, "Variant", out.Variant) &&
         rj::ReadMember(value, "VariantProgress", out.VariantProgress) &&
         rj::ReadMember(value, "IsVisible", out.IsVisible) && rj::ReadMember(value, "ChoiceMade", out.ChoiceMade) &&
         rj::ReadMember(value, "NonDefaultChoiceMade", out.NonDefaultChoiceMade) &&
         rj::ReadMember(value, "QuestNumber", out.QuestNumber) && rj::ReadMember(value, "QuestTask", out.QuestTask);
}

json WriteBuilding(const BuildingStateData& entry) {
  return json{{"Type", static_cast<std::int32_t>(entry.Type)},
              {"Variant", entry.Variant},
              {"VariantProgress", entry.VariantProgress},
              {"IsVisible", entry.IsVisible},
              {"ChoiceMade", entry.ChoiceMade},
              {"NonDefaultChoiceMade", entry.NonDefaultChoiceMade},
              {"QuestNumber", entry.QuestNumber},
              {"QuestTask", entry.QuestTask}};
}

bool ReadGarbage(const json& value, GarbageStateData& out) {
  return extra::ReadStringMember(value, "ID", out.ID) && rj::ReadMember(value, "IsVisible", out.IsVisible) &&
         rj::ReadMember(value, "QuestNumber", out.QuestNumber) && rj::ReadMember(value, "QuestTask", out.QuestTask);
}

json WriteGarbage(const GarbageStateData& entry) {
  return json{{"ID", entry.ID},
              {"IsVisible", entry.IsVisible},
              {"QuestNumber", entry.QuestNumber},
              {"QuestTask", entry.QuestTask}};
}

bool ReadProgress(const json& value, BuildingStateVariantProgressData& out) {
  return rj::ReadMember(value, "VariantIndex", out.VariantIndex) && rj::ReadMember(value, "Progress", out.Progress);
}

json WriteProgress(const BuildingStateVariantProgressData& entry) {
  return json{{"VariantIndex", entry.VariantIndex}, {"Progress", entry.Progress}};
}

bool ReadVariants(const json& value, BuildingStateVariantData& out) {
  return extra::ReadEnumMember(value, "Type", out.Type) &&
         ReadListMember(value, "VariantProgress", out.VariantProgress, ReadProgress);
}

json WriteVariants(const BuildingStateVariantData& entry) {
  return json{{"Type", static_cast<std::int32_t>(entry.Type)},
              {"VariantProgress", WriteList(entry.VariantProgress, WriteProgress)}};
}

}  // namespace

bool ReadRecord(const std::string& text, BuildingsStateStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  BuildingsStateStorageData record;
  if (!ReadListMember(*object, "Buildings", record.Buildings, ReadBuilding) ||
      !ReadListMember(*object, "Garbage", record.Garbage, ReadGarbage) ||
      !ReadListMember(*object, "EventGarbage", record.EventGarbage, ReadGarbage) ||
      !ReadListMember(*object, "BuildingVariants", record.BuildingVariants, ReadVariants))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const BuildingsStateStorageData& record) {
  return json{{"Buildings", WriteList(record.Buildings, WriteBuilding)},
              {"Garbage", WriteList(record.Garbage, WriteGarbage)},
              {"EventGarbage", WriteList(record.EventGarbage, WriteGarbage)},
              {"BuildingVariants", WriteList(record.BuildingVariants, WriteVariants)}}
      .dump();
}

const BuildingStateData* BuildingsStateStorage::GetBuildingData(EBuildingId buildingId) const {
  for (const auto& entry : _data.Buildings)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

const GarbageStateData* BuildingsStateStorage::GetGarbageData(const std::string& garbageId) const {
  for (const auto& entry : _data.Garbage)
    if (entry.ID == garbageId) return &entry;
  return nullptr;
}

BuildingStateVariantData* BuildingsStateStorage::FindVariants(EBuildingId buildingId) {
  for (auto& entry : _data.BuildingVariants)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
}

const BuildingStateVariantData* BuildingsStateStorage::FindVariants(EBuildingId buildingId) const {
  for (const auto& entry : _data.BuildingVariants)
    if (entry.Type == buildingId) return &entry;
  return nullptr;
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
  for (auto& entry : _data.Buildings)
    if (entry.Type == buildingId) return entry;
  BuildingStateData entry;
  entry.Type = buildingId;
  entry.Variant = variant;
  entry.VariantProgress = progress;
  entry.IsVisible = DefaultBuildingVisibility;
  _data.Buildings.push_back(entry);
  Changed();
  // Looked up again: a save handler may not touch the list, but the reference must not
  // depend on that.
  return *std::find_if(_data.Buildings.begin(), _data.Buildings.end(),
                       [buildingId](const BuildingStateData& e) { return e.Type == buildingId; });
}

GarbageStateData& BuildingsStateStorage::GetOrCreateGarbage(const std::string& garbageId, bool defaultVisibility) {
  for (auto& entry : _data.Garbage)
    if (entry.ID == garbageId) return entry;
  GarbageStateData entry;
  entry.ID = garbageId;
  entry.IsVisible = defaultVisibility;
  _data.Garbage.push_back(entry);
  Changed();
  return *std::find_if(_data.Garbage.begin(), _data.Garbage.end(),
                       [&garbageId](const GarbageStateData& e) { return e.ID == garbageId; });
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
  auto* variants = FindVariants(buildingId);
  if (!variants) {
    _data.BuildingVariants.push_back(BuildingStateVariantData{buildingId, {BuildingStateVariantProgressData{0, 0}}});
    Changed();
    variants = FindVariants(buildingId);
  }
  auto& list = variants->VariantProgress;
  const auto it = std::find_if(list.begin(), list.end(), [variant](const BuildingStateVariantProgressData& e) {
    return e.VariantIndex == variant;
  });
  if (it != list.end())
    it->Progress = progress;
  else
    list.push_back(BuildingStateVariantProgressData{variant, progress});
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

void BuildingsStateStorage::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  GetOrCreateBuilding(buildingId, DefaultBuildingVariant, DefaultBuildingVariantProgress).IsVisible = isEnabled;
  Changed();
  OnBuildingVisibilityChange.Raise(buildingId, isEnabled);
}

bool BuildingsStateStorage::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return GetOrCreateGarbage(garbageID, defaultVisibility).IsVisible;
}

void BuildingsStateStorage::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  GetOrCreateGarbage(garbageID, DefaultGarbageVisibility).IsVisible = isVisible;
  Changed();
  OnGarbageChange.Raise(garbageID);
}

void BuildingsStateStorage::SetGarbagesVisible(const std::vector<std::pair<std::string, bool>>& garbages) {
  for (const auto& [id, visible] : garbages) {
    auto& entry = GetOrCreateGarbage(id, DefaultGarbageVisibility);
    if (entry.IsVisible == visible) continue;
    entry.IsVisible = visible;
    const std::string changedId = entry.ID;
    OnGarbageChange.Raise(changedId);
  }
  if (!garbages.empty()) Changed();
}

void BuildingsStateStorage::Dispose() {
  OnBuildingVariantChange.Clear();
  OnBuildingDefaultVariant.Clear();
  OnGarbageChange.Clear();
  OnBuildingVisibilityChange.Clear();
  DataStorage::Dispose();
}

storage::DefaultRecordSource BuildingsStateDefaultRecordSource() {
  return storage::DefaultRecordSource::Of<BuildingsStateStorageData>("BuildingsStateStorageData.json");
}

}  // namespace meta
