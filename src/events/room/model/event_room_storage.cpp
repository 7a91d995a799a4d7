/*
 * Keeps the saved state of the room event: the running and the shown room, the times, quests and
 * tutorials, and the items of each room. Rooms live in a list inside _data, and _rooms maps an id
 * to its index there, so each change to the list must keep the map in step. Methods that take a
 * room id work on that room; the others on items use either the shown room (Lists) or the running
 * one (RunningRoom). Writers report through Changed or ListsChanged after the data is complete,
 * and most skip the report when nothing differs.
 */
#include "events/room/model/event_room_storage.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "meta/buildings/buildings_state_codec.h"
#include "meta/quests/quest_record_codecs.h"

namespace events {

using meta::EBuildingId;

// One codec serves both ReadRecord and WriteRecord, so a field added here is read and written
// alike. The field names are the keys of existing saves: renaming one loses its stored value.
const codec::Record<EventRoomStorageData>& EventRoomStorageCodec() {
  using codec::ListOf;
  using codec::MaybeOf;
  using codec::Record;
  using codec::TextOrNull;
  constexpr auto kSaved = codec::Rules::Saved;
  using Room = EventRoomStorageRoomData;
  // Built before the record's codec, which uses it for the entries of Rooms. Neither is ever
  // deleted, so saving still works while statics are destroyed.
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
          .Field("EventRoomId", &Data::EventRoomId, MaybeOf<std::string>(codec::Text{}))
          .Field("CurrentEventRoomId", &Data::CurrentEventRoomId, MaybeOf<std::string>(codec::Text{}))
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

namespace {

// The getters return references, so a missing room or list needs an empty object that outlives the
// call. The two functions below serve the same end.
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

// Looks only, creates nothing: a missing room, item or variant gives 0, the same as a variant with
// no progress.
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

const std::string& EventRoomStorage::TextOrEmpty(const std::optional<std::string>& text) {
  // Static because a reference to it is returned.
  static const std::string empty;
  return text ? *text : empty;
}

// The shown room can differ from the running one. If the save names room B as running and no shown
// room, or an empty one, the result is B.
const std::string& EventRoomStorage::CurrentEventRoomId() const {
  const std::string& shown = TextOrEmpty(_data.CurrentEventRoomId);
  return shown.empty() ? EventRoomId() : shown;
}

const std::vector<EventRoomStorageRoomData>& EventRoomStorage::Rooms() const {
  return _data.Rooms ? *_data.Rooms : NoRooms();
}

const EventRoomStorageRoomData* EventRoomStorage::FindRoom(const std::string& roomId) const { return Room(roomId); }

void EventRoomStorage::ClearQuests() {
  // Noted before clearing, so that a call on two empty lists reports no change.
  const bool had = !_data.OpenQuests.empty() || !_data.QuestsPassed.empty();
  _data.OpenQuests.clear();
  _data.QuestsPassed.clear();
  if (had) Changed();
}

void EventRoomStorage::RemoveRoom(const std::string& roomId) {
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return;
  // Erasing shifts the later entries: with A, B, C at 0, 1, 2, removing A leaves B at 0 and C at
  // 1.
  _data.Rooms->erase(_data.Rooms->begin() + static_cast<std::ptrdiff_t>(it->second));
  // Every index behind the erased entry is now off by one, so the map is rebuilt before Changed
  // lets others look up rooms.
  RebuildRoomMap();
  Changed();
}

void EventRoomStorage::AddCompleteTutorial(EEventRoomTutorialType tutorialType) {
  if (!_data.PassedTutorials) _data.PassedTutorials.emplace();
  auto& list = *_data.PassedTutorials;
  // Each tutorial is held once, and a repeated call reports no change.
  if (std::find(list.begin(), list.end(), tutorialType) != list.end()) return;
  list.push_back(tutorialType);
  Changed();
}

bool EventRoomStorage::CheckCompleteTutorial(EEventRoomTutorialType tutorialType) const {
  // A save without the list means that no tutorial was passed.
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
  // Only a repeated non-empty value is skipped. While the stored value is empty, every call writes
  // and reports a change, even one with an empty value.
  if (!_data.LastShownStartCutscene.empty() && _data.LastShownStartCutscene == value) return;
  _data.LastShownStartCutscene = value;
  Changed();
}

void EventRoomStorage::AddPassedQuest(std::int32_t id) {
  // No check for duplicates: an id passed twice is stored twice, in the order of the calls.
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
  // The pointer refers into the vector of rooms, so it must not be kept across TryAddRoom,
  // RemoveRoom or FullReset.
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return nullptr;
  return &(*_data.Rooms)[it->second];
}

const EventRoomStorageRoomData* EventRoomStorage::Room(const std::string& roomId) const {
  const auto it = _rooms.find(roomId);
  if (!_data.Rooms || it == _rooms.end()) return nullptr;
  return &(*_data.Rooms)[it->second];
}

// Needed whenever the list is replaced or entries move. The map holds indices, not pointers, so
// growth of the vector in TryAddRoom does not upset it.
void EventRoomStorage::RebuildRoomMap() {
  _rooms.clear();
  if (!_data.Rooms) return;
  for (std::size_t i = 0; i < _data.Rooms->size(); ++i) {
    const auto& id = (*_data.Rooms)[i].EventRoomId;
    // emplace keeps the index already there, so of two rooms with the same id the first is found.
    // A room without an id stays in the list but cannot be looked up.
    if (!id.empty()) _rooms.emplace(id, i);
  }
}

// Lookups go through _rooms alone, so the rooms of a newly set record are out of reach until the
// map is rebuilt.
void EventRoomStorage::OnDataSet() { RebuildRoomMap(); }

bool EventRoomStorage::TryAddRoom(const std::string& roomId) {
  // A known room keeps its state and items; the caller learns from false that nothing was added.
  if (_rooms.contains(roomId)) return false;
  if (!_data.Rooms) _data.Rooms.emplace();
  EventRoomStorageRoomData room;
  room.EventRoomId = roomId;
  _data.Rooms->push_back(std::move(room));
  // The new room is last in the list, so its index is the size after push_back less one: the third
  // room gets 2.
  _rooms.emplace(roomId, _data.Rooms->size() - 1);
  Changed();
  return true;
}

void EventRoomStorage::ChangeStateRoom(const std::string& roomId, ERoomState state) {
  auto* room = Room(roomId);
  // An unknown room is passed over in silence, and setting the same state again reports no change.
  if (!room || room->RoomState == state) return;
  room->RoomState = state;
  Changed();
}

// ---- items: a named room ----

bool EventRoomStorage::GetGarbageVisible(const std::string& roomId, const std::string& garbageId,
                                         bool defaultVisibility) {
  auto* room = Room(roomId);
  // An unknown room gives false whatever defaultVisibility says. For a known one the default is
  // handed to GetOrCreateGarbage, which works on the stored list, so this getter is not const.
  return room && GetOrCreateGarbage(room->RoomItems, garbageId, defaultVisibility).IsVisible;
}

const std::vector<meta::GarbageStateData>& EventRoomStorage::GetAllGarbage(const std::string& roomId) const {
  const auto* room = Room(roomId);
  // The reference is to the room's own list, so it reflects later changes and must not outlive the
  // room.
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

// Overwrites what the room holds for this item, the choice included, so it also serves as a reset.
// An unknown room is logged and left; it is not created.
void EventRoomStorage::SetBuildingDefault(const std::string& roomId, const meta::BuildingStateData& buildingData) {
  auto* room = Room(roomId);
  if (!room) {
    engine::Log::Info("SetBuildingDefault -> not found room " + roomId);
    return;
  }
  auto& building = GetOrCreateBuilding(room->RoomItems, buildingData.Type);
  // Taken from the argument up front and used twice below: for the variant entry and as the
  // payload of the event.
  const meta::ChangedBuildingModel model{buildingData.Type, buildingData.Variant, buildingData.VariantProgress, false};
  building.Variant = buildingData.Variant;
  building.VariantProgress = buildingData.VariantProgress;
  building.IsVisible = buildingData.IsVisible;
  building.QuestNumber = buildingData.QuestNumber;
  building.QuestTask = buildingData.QuestTask;
  building.ChoiceMade = false;
  meta::AddVariantEntry(room->RoomItems.BuildingVariants, model.BuildingType, model.Variant, model.Progress);
  Changed();
  // Raised last, so that a listener who reads the storage finds the item, its variant entry and
  // the change report done.
  OnBuildingDefaultVariant.Raise(model);
}

void EventRoomStorage::SetGarbageDefault(const std::string& roomId, const meta::GarbageStateData& garbageItem) {
  auto* room = Room(roomId);
  if (!room) return;
  // The visibility is only handed to the create call. Unlike the quest fields below it is not
  // assigned afterwards.
  auto& garbage = GetOrCreateGarbage(room->RoomItems, garbageItem.ID, garbageItem.IsVisible);
  garbage.QuestNumber = garbageItem.QuestNumber;
  garbage.QuestTask = garbageItem.QuestTask;
  Changed();
}

void EventRoomStorage::SetBuildingVariantDefault(const std::string& roomId,
                                                 const meta::BuildingStateVariantData& variantData) {
  auto* room = Room(roomId);
  // An item that already has a variants entry keeps it, so progress made in the room is not
  // overwritten by defaults.
  if (!room || meta::FindVariantsEntry(room->RoomItems.BuildingVariants, variantData.Type)) return;
  // A copy, so later changes to the room leave the designer's defaults alone.
  room->RoomItems.BuildingVariants.push_back(variantData);
  Changed();
}

bool EventRoomStorage::GetBuildingVisible(const std::string& roomId, meta::EBuildingId buildingId) {
  auto* room = Room(roomId);
  // Goes through GetOrCreateBuilding and so is not const; IsBuildingVisibleInMeta is the lookup
  // that adds no entry.
  return room && GetOrCreateBuilding(room->RoomItems, buildingId).IsVisible;
}

std::int32_t EventRoomStorage::GetBuildingVariant(const std::string& roomId, meta::EBuildingId buildingId) {
  auto* room = Room(roomId);
  // 0 is also the answer for an unknown room, so it does not prove that the room exists.
  return room ? GetOrCreateBuilding(room->RoomItems, buildingId).Variant : 0;
}

std::int32_t EventRoomStorage::GetBuildingVariantCount(const std::string& roomId,
                                                       meta::EBuildingId buildingType) const {
  const auto* room = Room(roomId);
  if (!room) return 0;
  const auto* record = meta::FindVariantsEntry(room->RoomItems.BuildingVariants, buildingType);
  // Counts the variants with a progress entry, not the highest index: entries for variants 0 and 3
  // give 2.
  return record ? static_cast<std::int32_t>(record->VariantProgress.size()) : 0;
}

void EventRoomStorage::FullReset() {
  // The map goes together with the data; otherwise its indices would point at rooms that no longer
  // exist.
  _rooms.clear();
  _data = EventRoomStorageData{};
  Changed();
}

// ---- items: the room shown ----

meta::BuildingsStateStorageData* EventRoomStorage::Lists() {
  // Picks the room by CurrentEventRoomId, so it follows the room on show even when another one is
  // running; null when that room is not in the save.
  auto* room = Room(CurrentEventRoomId());
  return room ? &room->RoomItems : nullptr;
}

meta::BuildingsStateStorageData* EventRoomStorage::RunningRoom() const {
  // The cast lets const readers and the writers below share one lookup. Room itself changes
  // nothing, but the pointer allows writing, so const callers must only read through it.
  auto* room = const_cast<EventRoomStorage*>(this)->Room(EventRoomId());
  return room ? &room->RoomItems : nullptr;
}

// Puts the item of the shown room back to the default values of BuildingStateData, through the
// overload that takes a room id.
void EventRoomStorage::SetBuildingDefault(EBuildingId buildingType) {
  meta::BuildingStateData data;
  data.Type = buildingType;
  SetBuildingDefault(CurrentEventRoomId(), data);
}

void EventRoomStorage::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce,
                                          bool /*isManual*/) {
  // The manual flag is dropped: the base class gets false whatever the caller passed.
  BuildingStateLists::SetBuildingVariant(buildingType, variant, isForce, false);
}

void EventRoomStorage::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant, std::int32_t progress) {
  AddBuildingVariant(buildingId, variant, progress);
}

void EventRoomStorage::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) {
  // Works on the running room, not the shown one, and does nothing when that room is not in the
  // save.
  auto* room = RunningRoom();
  if (!room) return;
  // Clearing ChoiceMade marks the item's design as not chosen yet, also when the item existed
  // before.
  GetOrCreateBuilding(*room, buildingType, variant, progress).ChoiceMade = false;
  meta::AddVariantEntry(room->BuildingVariants, buildingType, variant, progress);
  ListsChanged();
}

void EventRoomStorage::UpdateVariants(const std::vector<meta::BuildingStateVariantData>& variants) {
  auto* room = RunningRoom();
  if (!room) return;
  // Merged into the entries of the running room, not put in their place.
  meta::MergeVariants(room->BuildingVariants, variants);
  ListsChanged();
}

bool EventRoomStorage::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  // A missing room or item reads as not visible, and the lookup adds no entry.
  const auto* room = RunningRoom();
  const auto* building = room ? meta::FindBuildingEntry(room->Buildings, buildingId) : nullptr;
  return building && building->IsVisible;
}

// Wider than its name: it empties the whole record, with the times, counters, tutorials and
// quests, not just the buildings.
void EventRoomStorage::FullResetBuildings() { FullReset(); }

// Designs go away together with their room, in RemoveRoom or FullReset. This call and the next
// only log an error.
void EventRoomStorage::ClearBuildingVariants() {
  engine::Log::Error("EventRoomStorage: a room's designs are not cleared; nothing changes");
}

void EventRoomStorage::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  engine::Log::Error("EventRoomStorage: design " + std::to_string(index) + " of item " +
                     std::to_string(static_cast<int>(buildingId)) + " is not cleared in a room; nothing changes");
}

void EventRoomStorage::Dispose() {
  IDataStorage::Dispose();
  // Comes after the base class's Dispose, so listeners are still attached while that runs.
  ClearEvents();
}

}  // namespace events
