#include "events/room/model/event_room_storage.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "meta/buildings/buildings_state_codec.h"
#include "meta/quests/quest_record_codecs.h"

namespace events {

namespace {

const codec::Record<EventRoomStorageData>& EventRoomStorageCodec() {
  using codec::ListOf;
  using codec::MaybeOf;
  using codec::Record;
  using codec::TextOrNull;
  constexpr auto kSaved = codec::Rules::Saved;
  using Room = EventRoomStorageRoomData;
  static const auto& room = *new auto(Record<Room>(kSaved)
                                          .KeepOrder()
                                          .Field("EventRoomId", &Room::EventRoomId, TextOrNull{.emptyAsNull = true})
                                          .Field("RoomState", &Room::RoomState)
                                          .Field("RoomItems", &Room::RoomItems, meta::BuildingsStateCodec()));
  using Data = EventRoomStorageData;
  using Tutorials = std::vector<EEventRoomTutorialType>;
  using Rooms = std::vector<Room>;
  static const auto& codec = *new auto(
      Record<Data>(kSaved)
          .KeepOrder()
          .Field("EventRoomId", &Data::EventRoomId, TextOrNull{.emptyAsNull = true})
          .Field("CurrentEventRoomId", &Data::CurrentEventRoomId, TextOrNull{.emptyAsNull = true})
          .Field("IsStarted", &Data::IsStarted)
          .Field("IsShowedStartMetaCutScene", &Data::IsShowedStartMetaCutScene)
          .Field("IsShowedStartEventRoomCutScene", &Data::IsShowedStartEventRoomCutScene)
          .Field("IsShowedPreFinishCutScene", &Data::IsShowedPreFinishCutScene)
          .Field("EventStartTime", &Data::EventStartTime, codec::Time())
          .Field("EventFinishTime", &Data::EventFinishTime, codec::Time())
          .Field("LastTimeMetaWindowShowed", &Data::LastTimeMetaWindowShowed, codec::Time())
          .Field("FullCountMarks", &Data::FullCountMarks, codec::NotNegative<std::int32_t>())
          .Field("StartCount", &Data::StartCount, codec::NotNegative<std::int32_t>())
          .Field("PassedTutorials", &Data::PassedTutorials, MaybeOf<Tutorials>(ListOf<EEventRoomTutorialType>()))
          .Field("Rooms", &Data::Rooms, MaybeOf<Rooms>(ListOf<Room>(room)))
          .Field("Progress", &Data::Progress, codec::NotNegative<std::int32_t>())
          .Field("LastAnimatedProgress", &Data::LastAnimatedProgress, codec::NotNegative<std::int32_t>())
          .Field("LastShownStartCutscene", &Data::LastShownStartCutscene, TextOrNull{.emptyAsNull = true})
          .Field("OpenQuests", &Data::OpenQuests, ListOf<meta::QuestInfo>(meta::QuestInfoCodec()))
          .Field("QuestsPassed", &Data::QuestsPassed, ListOf<std::int32_t>()));
  return codec;
}

const std::vector<EventRoomStorageRoomData>& NoRooms() {
  static const std::vector<EventRoomStorageRoomData> none;
  return none;
}

const std::vector<meta::GarbageStateData>& NoGarbage() {
  static const std::vector<meta::GarbageStateData> none;
  return none;
}

const std::vector<meta::BuildingStateData>& NoBuildings() {
  static const std::vector<meta::BuildingStateData> none;
  return none;
}

std::int32_t StoredVariantProgress(const EventRoomStorageRoomData* room, meta::EBuildingId buildingId,
                                   std::int32_t variant) {
  if (!room) return 0;
  const auto* record = meta::FindVariantsEntry(room->RoomItems.BuildingVariants, buildingId);
  if (!record) return 0;
  for (const auto& entry : record->VariantProgress)
    if (entry.VariantIndex == variant) return entry.Progress;
  return 0;
}

}  // namespace

bool ReadRecord(const std::string& text, EventRoomStorageData& out) {
  return codec::ReadInto(EventRoomStorageCodec(), text, out);
}

std::string WriteRecord(const EventRoomStorageData& record) { return EventRoomStorageCodec().WriteText(record); }

// ---- running event ----

const std::string& EventRoomStorage::CurrentEventRoomId() const {
  return _data.CurrentEventRoomId.empty() ? _data.EventRoomId : _data.CurrentEventRoomId;
}

const std::vector<EventRoomStorageRoomData>& EventRoomStorage::Rooms() const {
  return _data.Rooms ? *_data.Rooms : NoRooms();
}

const EventRoomStorageRoomData* EventRoomStorage::FindRoom(const std::string& roomId) const { return Room(roomId); }

void EventRoomStorage::ClearQuests() {
  const bool had = !_data.OpenQuests.empty() || !_data.QuestsPassed.empty();
  _data.OpenQuests.clear();
  _data.QuestsPassed.clear();
  if (had) Changed();
}

void EventRoomStorage::RemoveRoom(const std::string& roomId) {
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return;
  _data.Rooms->erase(_data.Rooms->begin() + static_cast<std::ptrdiff_t>(it->second));
  RebuildRoomMap();
  Changed();
}

void EventRoomStorage::AddCompleteTutorial(EEventRoomTutorialType tutorialType) {
  if (!_data.PassedTutorials) _data.PassedTutorials.emplace();
  auto& list = *_data.PassedTutorials;
  if (std::find(list.begin(), list.end(), tutorialType) != list.end()) return;
  list.push_back(tutorialType);
  Changed();
}

bool EventRoomStorage::CheckCompleteTutorial(EEventRoomTutorialType tutorialType) const {
  if (!_data.PassedTutorials) return false;
  const auto& list = *_data.PassedTutorials;
  return std::find(list.begin(), list.end(), tutorialType) != list.end();
}

void EventRoomStorage::ClearCompleteTutorials() {
  if (!_data.PassedTutorials || _data.PassedTutorials->empty()) return;
  _data.PassedTutorials->clear();
  Changed();
}

// ---- quest views ----

void EventRoomStorage::SetLastShownStartCutscene(const std::string& value) {
  if (!_data.LastShownStartCutscene.empty() && _data.LastShownStartCutscene == value) return;
  _data.LastShownStartCutscene = value;
  Changed();
}

void EventRoomStorage::AddPassedQuest(std::int32_t id) {
  _data.QuestsPassed.push_back(id);
  Changed();
}

void EventRoomStorage::ClearOpenQuests() {
  if (_data.OpenQuests.empty()) return;
  _data.OpenQuests.clear();
  Changed();
}

void EventRoomStorage::ClearPassedQuests() {
  if (_data.QuestsPassed.empty()) return;
  _data.QuestsPassed.clear();
  Changed();
}

// ---- rooms ----

EventRoomStorageRoomData* EventRoomStorage::Room(const std::string& roomId) {
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return nullptr;
  return &(*_data.Rooms)[it->second];
}

const EventRoomStorageRoomData* EventRoomStorage::Room(const std::string& roomId) const {
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return nullptr;
  return &(*_data.Rooms)[it->second];
}

void EventRoomStorage::RebuildRoomMap() {
  _rooms.clear();
  if (!_data.Rooms) return;
  for (std::size_t i = 0; i < _data.Rooms->size(); ++i) {
    const auto& id = (*_data.Rooms)[i].EventRoomId;
    if (!id.empty()) _rooms.emplace(id, i);
  }
}

void EventRoomStorage::OnDataSet() {
  _rooms.clear();
  if (_data.Rooms) {
    for (std::size_t i = 0; i < _data.Rooms->size(); ++i) {
      const auto& room = (*_data.Rooms)[i];
      const std::string field = "Rooms[" + std::to_string(i) + "].EventRoomId";
      if (room.EventRoomId.empty()) {
        engine::Log::Error("EventRoomStorage: " + field + " is empty; the room is left out");
        continue;
      }
      if (!_rooms.emplace(room.EventRoomId, i).second)
        engine::Log::Error("EventRoomStorage: room \"" + room.EventRoomId + "\" " + field +
                           " repeats an earlier room; the first is kept");
      meta::LogUnknownBuildingIds(room.RoomItems, "EventRoomStorage: room \"" + room.EventRoomId + "\"");
    }
  }
  if (_data.IsStarted && !_rooms.contains(_data.EventRoomId))
    engine::Log::Error("EventRoomStorage: room \"" + _data.EventRoomId +
                       "\" of the running event (EventRoomId) has no record in Rooms");
}

bool EventRoomStorage::TryAddRoom(const std::string& roomId) {
  if (_rooms.contains(roomId)) return false;
  if (!_data.Rooms) _data.Rooms.emplace();
  EventRoomStorageRoomData room;
  room.EventRoomId = roomId;
  _data.Rooms->push_back(std::move(room));
  _rooms.emplace(roomId, _data.Rooms->size() - 1);
  Changed();
  return true;
}

void EventRoomStorage::ChangeStateRoom(const std::string& roomId, ERoomState state) {
  auto* room = Room(roomId);
  if (!room || room->RoomState == state) return;
  room->RoomState = state;
  Changed();
}

// ---- items: shared steps ----

meta::BuildingStateData* EventRoomStorage::GetOrCreateBuilding(EventRoomStorageRoomData* room,
                                                               meta::EBuildingId buildingId, std::int32_t variant,
                                                               std::int32_t progress) {
  if (!room) return nullptr;
  auto& list = room->RoomItems.Buildings;
  if (auto* found = meta::FindBuildingEntry(list, buildingId)) return found;
  meta::BuildingStateData created;
  created.Type = buildingId;
  created.Variant = variant;
  created.VariantProgress = progress;
  created.IsVisible = DefaultBuildingVisibility;
  list.push_back(created);
  Changed();
  return &list.back();
}

meta::GarbageStateData* EventRoomStorage::GetOrCreateGarbage(EventRoomStorageRoomData* room,
                                                             const std::string& garbageId, bool defaultVisibility) {
  if (!room) return nullptr;
  auto& list = room->RoomItems.Garbage;
  if (auto* found = meta::FindGarbageEntry(list, garbageId)) return found;
  meta::GarbageStateData created;
  created.ID = garbageId;
  created.IsVisible = defaultVisibility;
  list.push_back(created);
  Changed();
  return &list.back();
}

void EventRoomStorage::SetVariantProgress(EventRoomStorageRoomData* room, meta::EBuildingId buildingId,
                                          std::int32_t variant, std::int32_t progress) {
  if (!room) return;
  meta::AddVariantEntry(room->RoomItems.BuildingVariants, buildingId, variant, progress);
  Changed();
}

// ---- items: a named room ----

bool EventRoomStorage::GetGarbageVisible(const std::string& roomId, const std::string& garbageId,
                                         bool defaultVisibility) {
  auto* garbage = GetOrCreateGarbage(Room(roomId), garbageId, defaultVisibility);
  return garbage && garbage->IsVisible;
}

const std::vector<meta::GarbageStateData>& EventRoomStorage::GetAllGarbage(const std::string& roomId) const {
  const auto* room = Room(roomId);
  return room ? room->RoomItems.Garbage : NoGarbage();
}

const std::vector<meta::BuildingStateData>& EventRoomStorage::GetAllBuildings(const std::string& roomId) const {
  const auto* room = Room(roomId);
  return room ? room->RoomItems.Buildings : NoBuildings();
}

std::int32_t EventRoomStorage::GetBuildingVariantProgress(const std::string& roomId, meta::EBuildingId buildingId,
                                                          std::int32_t variant) const {
  return StoredVariantProgress(Room(roomId), buildingId, variant);
}

void EventRoomStorage::SetBuildingDefault(const std::string& roomId, const meta::BuildingStateData& buildingData) {
  auto* room = Room(roomId);
  auto* building = GetOrCreateBuilding(room, buildingData.Type, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  if (!building) {
    engine::Log::Info("SetBuildingDefault -> not found room " + roomId);
    return;
  }
  const meta::ChangedBuildingModel model{buildingData.Type, buildingData.Variant, buildingData.VariantProgress, false};
  building->Variant = buildingData.Variant;
  building->VariantProgress = buildingData.VariantProgress;
  building->IsVisible = buildingData.IsVisible;
  building->QuestNumber = buildingData.QuestNumber;
  building->QuestTask = buildingData.QuestTask;
  building->ChoiceMade = false;
  SetVariantProgress(room, model.BuildingType, model.Variant, model.Progress);
  Changed();
  OnBuildingDefaultVariant.Raise(model);
}

void EventRoomStorage::SetGarbageDefault(const std::string& roomId, const meta::GarbageStateData& garbageItem) {
  auto* garbage = GetOrCreateGarbage(Room(roomId), garbageItem.ID, garbageItem.IsVisible);
  if (!garbage) return;
  garbage->QuestNumber = garbageItem.QuestNumber;
  garbage->QuestTask = garbageItem.QuestTask;
  Changed();
}

void EventRoomStorage::SetBuildingVariantDefault(const std::string& roomId,
                                                 const meta::BuildingStateVariantData& variantData) {
  auto* room = Room(roomId);
  if (!room || meta::FindVariantsEntry(room->RoomItems.BuildingVariants, variantData.Type)) return;
  // A copy, so later changes to the room leave the designer's defaults alone.
  room->RoomItems.BuildingVariants.push_back(variantData);
  Changed();
}

bool EventRoomStorage::GetBuildingVisible(const std::string& roomId, meta::EBuildingId buildingId) {
  auto* building =
      GetOrCreateBuilding(Room(roomId), buildingId, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  return building && building->IsVisible;
}

std::int32_t EventRoomStorage::GetBuildingVariant(const std::string& roomId, meta::EBuildingId buildingId) {
  auto* building =
      GetOrCreateBuilding(Room(roomId), buildingId, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  return building ? building->Variant : 0;
}

std::int32_t EventRoomStorage::GetBuildingVariantCount(const std::string& roomId,
                                                       meta::EBuildingId buildingType) const {
  const auto* room = Room(roomId);
  if (!room) return 0;
  const auto* record = meta::FindVariantsEntry(room->RoomItems.BuildingVariants, buildingType);
  return record ? static_cast<std::int32_t>(record->VariantProgress.size()) : 0;
}

// ---- items: the current room ----

std::int32_t EventRoomStorage::GetBuildingVariant(meta::EBuildingId buildingType) {
  return GetBuildingVariant(CurrentEventRoomId(), buildingType);
}

void EventRoomStorage::SetBuildingDefault(meta::EBuildingId buildingType) {
  meta::BuildingStateData data;
  data.Type = buildingType;
  SetBuildingDefault(CurrentEventRoomId(), data);
}

void EventRoomStorage::SetBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant, bool isForce) {
  auto* room = Room(CurrentEventRoomId());
  auto* building = GetOrCreateBuilding(room, buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  if (!building) return;
  const std::int32_t progress = StoredVariantProgress(room, buildingType, variant);
  building->Variant = variant;
  building->ChoiceMade = !isForce;
  building->VariantProgress = progress;
  SetVariantProgress(room, buildingType, variant, progress);
  Changed();
  OnBuildingVariantChange.Raise(meta::ChangedBuildingModel{buildingType, variant, progress, false});
}

void EventRoomStorage::ConfirmBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant) {
  OnBuildingVariantConfirm.Raise(
      meta::ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

void EventRoomStorage::CancelBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant) {
  auto* room = Room(CurrentEventRoomId());
  auto* building = GetOrCreateBuilding(room, buildingType, DefaultBuildingVariant, DefaultBuildingVariantProgress);
  if (!building) return;
  const std::int32_t progress = StoredVariantProgress(room, buildingType, variant);
  building->Variant = variant;
  building->ChoiceMade = true;
  building->VariantProgress = progress;
  Changed();
  OnBuildingVariantCancel.Raise(meta::ChangedBuildingModel{buildingType, variant, progress, false});
}

bool EventRoomStorage::GetBuildingVisible(meta::EBuildingId buildingId) {
  return GetBuildingVisible(CurrentEventRoomId(), buildingId);
}

void EventRoomStorage::SetBuildingVisible(meta::EBuildingId buildingId, bool isEnabled) {
  SaveBuildingVisible(buildingId, isEnabled);
  OnBuildingVisibilityChange.Raise(buildingId, isEnabled);
}

bool EventRoomStorage::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return GetGarbageVisible(CurrentEventRoomId(), garbageID, defaultVisibility);
}

void EventRoomStorage::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  // A copy: the caller's text may be an entry of the list that grows below.
  const std::string id = garbageID;
  auto* garbage = GetOrCreateGarbage(Room(CurrentEventRoomId()), id, DefaultGarbageVisibility);
  if (!garbage) return;
  garbage->IsVisible = isVisible;
  Changed();
  OnGarbageChange.Raise(id);
}

void EventRoomStorage::SetGarbagesVisible(const meta::GarbageVisibilityList& garbages) {
  if (auto* room = Room(CurrentEventRoomId())) {
    for (const auto& [id, visible] : garbages) {
      auto* garbage = GetOrCreateGarbage(room, id, DefaultGarbageVisibility);
      if (garbage->IsVisible == visible) continue;
      garbage->IsVisible = visible;
      OnGarbageChange.Raise(id);
    }
  }
  if (!garbages.empty()) Changed();
}

void EventRoomStorage::SetBuildingsVisible(const meta::BuildingVisibilityList& buildings) {
  if (auto* room = Room(CurrentEventRoomId())) {
    for (const auto& [id, visible] : buildings) {
      auto* building = GetOrCreateBuilding(room, id, DefaultBuildingVariant, DefaultBuildingVariantProgress);
      if (building->IsVisible == visible) continue;
      building->IsVisible = visible;
      OnBuildingVisibilityChange.Raise(id, visible);
    }
  }
  if (!buildings.empty()) Changed();
}

void EventRoomStorage::UpdateBuildings(const std::vector<meta::BuildingStateData>& buildings) {
  auto* room = Room(CurrentEventRoomId());
  if (!room) return;
  meta::MergeBuildings(room->RoomItems.Buildings, buildings);
  Changed();
}

void EventRoomStorage::UpdateGarbage(const std::vector<meta::GarbageStateData>& garbage) {
  auto* room = Room(CurrentEventRoomId());
  if (!room) return;
  meta::MergeGarbage(room->RoomItems.Garbage, garbage);
  Changed();
}

const meta::BuildingStateData* EventRoomStorage::GetBuildingData(meta::EBuildingId buildingId) const {
  const auto* room = Room(CurrentEventRoomId());
  return room ? meta::FindBuildingEntry(room->RoomItems.Buildings, buildingId) : nullptr;
}

const meta::GarbageStateData* EventRoomStorage::GetGarbageData(const std::string& garbageId) const {
  const auto* room = Room(CurrentEventRoomId());
  return room ? meta::FindGarbageEntry(room->RoomItems.Garbage, garbageId) : nullptr;
}

void EventRoomStorage::RemoveBuilding(meta::EBuildingId buildingId) {
  auto* room = Room(CurrentEventRoomId());
  if (!room) return;
  auto& list = room->RoomItems.Buildings;
  const auto it = std::find_if(list.begin(), list.end(),
                               [buildingId](const meta::BuildingStateData& entry) { return entry.Type == buildingId; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
  OnBuildingRemoved.Raise(buildingId);
}

const std::vector<meta::GarbageStateData>& EventRoomStorage::GetAllGarbage() const {
  return GetAllGarbage(CurrentEventRoomId());
}

const std::vector<meta::BuildingStateData>& EventRoomStorage::GetAllBuildings() const {
  return GetAllBuildings(CurrentEventRoomId());
}

void EventRoomStorage::FullResetBuildings() {
  _rooms.clear();
  _data = EventRoomStorageData{};
  Changed();
}

std::map<meta::EBuildingId, bool> EventRoomStorage::GetBuildingsVisible(
    const std::vector<meta::EBuildingId>& buildingsId) {
  std::map<meta::EBuildingId, bool> result;
  auto* room = Room(CurrentEventRoomId());
  if (!room) return result;
  auto& list = room->RoomItems.Buildings;
  for (const auto id : buildingsId) {
    if (result.contains(id)) continue;
    const auto* building = meta::FindBuildingEntry(list, id);
    if (!building) {
      meta::BuildingStateData created;
      created.Type = id;
      list.push_back(created);
      building = &list.back();
    }
    result.emplace(id, building->IsVisible);
  }
  Changed();
  return result;
}

std::int32_t EventRoomStorage::GetBuildingVariantProgress(meta::EBuildingId buildingType, std::int32_t variant) const {
  return GetBuildingVariantProgress(CurrentEventRoomId(), buildingType, variant);
}

std::int32_t EventRoomStorage::GetBuildingVariantCount(meta::EBuildingId buildingId) const {
  return GetBuildingVariantCount(CurrentEventRoomId(), buildingId);
}

void EventRoomStorage::AddBuildingVariant(meta::EBuildingId buildingId, std::int32_t variantIndex,
                                          std::int32_t progress) {
  SetVariantProgress(Room(CurrentEventRoomId()), buildingId, variantIndex, progress);
}

const std::vector<meta::BuildingStateVariantProgressData>* EventRoomStorage::GetBuildingVariants(
    meta::EBuildingId buildingId) const {
  const auto* room = Room(CurrentEventRoomId());
  if (!room) return nullptr;
  const auto* record = meta::FindVariantsEntry(room->RoomItems.BuildingVariants, buildingId);
  return record ? &record->VariantProgress : nullptr;
}

void EventRoomStorage::SaveBuildingVisible(meta::EBuildingId buildingId, bool isVisible) {
  auto* building = GetOrCreateBuilding(Room(CurrentEventRoomId()), buildingId, DefaultBuildingVariant,
                                       DefaultBuildingVariantProgress);
  if (!building) return;
  building->IsVisible = isVisible;
  Changed();
}

// ---- items: the running room ----

void EventRoomStorage::UnlockBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant,
                                             std::int32_t progress) {
  auto* room = Room(_data.EventRoomId);
  auto* building = GetOrCreateBuilding(room, buildingType, variant, progress);
  if (!building) return;
  building->ChoiceMade = false;
  SetVariantProgress(room, buildingType, variant, progress);
  Changed();
}

void EventRoomStorage::UpdateVariants(const std::vector<meta::BuildingStateVariantData>& variants) {
  auto* room = Room(_data.EventRoomId);
  if (!room) return;
  meta::MergeVariants(room->RoomItems.BuildingVariants, variants);
  Changed();
}

bool EventRoomStorage::IsBuildingVisibleInMeta(meta::EBuildingId buildingId) const {
  const auto* room = Room(_data.EventRoomId);
  if (!room) return false;
  const auto* building = meta::FindBuildingEntry(room->RoomItems.Buildings, buildingId);
  return building && building->IsVisible;
}

void EventRoomStorage::Dispose() {
  IDataStorage::Dispose();
  OnBuildingVariantChange.Clear();
  OnBuildingDefaultVariant.Clear();
  OnBuildingVariantConfirm.Clear();
  OnBuildingVariantCancel.Clear();
  OnGarbageChange.Clear();
  OnBuildingVisibilityChange.Clear();
  OnBuildingRemoved.Clear();
}

}  // namespace events
