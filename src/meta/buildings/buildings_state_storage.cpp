/*
 * Describes how the building record is written as text and holds the list helpers that the stores
 * share. The lookups are linear searches by key in which the first match wins, and the merges are
 * built on them, which keeps one entry per key and the order of first touch. The helpers work on
 * plain lists and neither save nor raise events; that is left to the store that calls them.
 */
#include "meta/buildings/buildings_state_storage.h"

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
  // Each table is built once, on the first call, and deliberately never freed, so the returned
  // reference stays valid even while other statics are destroyed at exit. The quoted names are the
  // keys in the save, so renaming one changes the saved format.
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
  // Serves both the Garbage and the EventGarbage list below, so a field added here appears in
  // both.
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
  // Nested tables come before the ones that use them: this one takes `progress`, and the record's
  // table takes `building`, `garbage` and this one.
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

// Reading and writing go through the same table, so a field added there is handled in both
// directions.
bool ReadRecord(const std::string& text, BuildingsStateStorageData& out) {
  return codec::ReadInto(BuildingsStateCodec(), text, out);
}

std::string WriteRecord(const BuildingsStateStorageData& record) { return BuildingsStateCodec().WriteText(record); }

// ---- lookups and merges shared by the stores ----

BuildingStateData* FindBuildingEntry(std::vector<BuildingStateData>& list, EBuildingId buildingId) {
  // The pointer leads into the vector, so it is good only until the list next grows or loses an
  // entry.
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

// Finds the slot's whole variant record. A record may exist with an empty list, which differs from
// nullptr, where the slot has no record.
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

// For a held slot only the design and the visibility change; stage, choice flags and quest gate
// stay. A stored entry with Variant 1, VariantProgress 2, hidden, merged with Variant 0,
// VariantProgress 0, visible, ends as Variant 0, VariantProgress 2, visible.
void MergeBuildings(std::vector<BuildingStateData>& into, const std::vector<BuildingStateData>& from) {
  for (const auto& given : from) {
    if (auto* stored = FindBuildingEntry(into, given.Type)) {
      stored->Variant = given.Variant;
      stored->IsVisible = given.IsVisible;
    } else {
      // A second entry for the same slot in `from` finds this one and updates it, so no duplicate
      // key arises.
      into.push_back(given);
    }
  }
}

void MergeGarbage(std::vector<GarbageStateData>& into, const std::vector<GarbageStateData>& from) {
  for (const auto& given : from) {
    // The quest fields of a held entry stay as they were; an unknown id is copied with all its
    // fields.
    if (auto* stored = FindGarbageEntry(into, given.ID))
      stored->IsVisible = given.IsVisible;
    else
      into.push_back(given);
  }
}

// Adds but never overwrites: a record holding variant 0 at stage 2, given variant 0 at stage 5 and
// variant 1 at stage 1, ends with 0 at stage 2 and 1 at stage 1.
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

// Unlike MergeVariants this overwrites a held stage. On an empty list, variant 1 at stage 3 makes
// a record with that single entry; a later call with stage 4 replaces the 3, and variant 0 is then
// appended after it, so entries stand in order of arrival, not of index.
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

// Only reports and leaves the record untouched, so slot numbers this build doesn't know survive
// the next save. The clutter lists are not checked because their keys are free text.
void LogUnknownBuildingIds(const BuildingsStateStorageData& record, const std::string& owner) {
  const auto report = [&owner](const char* list, std::size_t index, EBuildingId type) {
    if (IsKnownBuildingId(type)) return;
    // The raw number is printed because an unknown value has no enum name to show.
    engine::Log::Warning(owner + ": " + list + "[" + std::to_string(index) + "].Type " +
                         std::to_string(static_cast<std::int32_t>(type)) +
                         " names no building slot of this version; the entry is kept as saved");
  };
  for (std::size_t i = 0; i < record.Buildings.size(); ++i) report("Buildings", i, record.Buildings[i].Type);
  for (std::size_t i = 0; i < record.BuildingVariants.size(); ++i)
    report("BuildingVariants", i, record.BuildingVariants[i].Type);
}

// ---- the saved store ----

void BuildingsStateStorage::Dispose() {
  // Subscribers go first, so no building event can reach a view while the base class shuts the
  // store down. The base call must be explicit, as this override replaces it.
  ClearEvents();
  DataStorage::Dispose();
}

// Ties the default file to the record type; AddStorages binds the result beside the store.
storage::DefaultRecordSource BuildingsStateDefaultRecordSource() {
  return storage::DefaultRecordSource::Of<BuildingsStateStorageData>("BuildingsStateStorageData.json");
}

}  // namespace meta
