#pragma once
// The room event's one saved record (key "EventRoomStorageData"): the running event
// (room, start and finish, cutscene flags, token marks counted, start count), the
// tutorials done in it, the quest state of the running room and every room ever
// started with its buildings, designs and clutter. One object, EventRoomStorage, owns
// it in the project scope and answers for it through the views below; the home scene,
// levels and the room scene all read and write that same instance.
//
// The running room is EventRoomId; the room the room scene shows is
// CurrentEventRoomId, which falls back to the running room while it is empty.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/conditions/event_condition_reporter.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/record_codec_fwd.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "storage/record_storage.h"

namespace events {

// Saved as numbers.
enum class ERoomState : std::int32_t {
  None = 0,           // record made, not started yet
  Active = 1,         // its event runs
  Disable = 2,        // ended by time with too few quests passed to keep the room
  Ended = 3,          // ended by time with enough quests passed
  FullCompleted = 4,  // every quest passed
};

enum class EEventRoomTutorialType : std::int32_t {
  None = 0,
  TapIcon = 1,
};

struct EventRoomStorageRoomData {
  std::string EventRoomId;
  ERoomState RoomState = ERoomState::None;
  // The room uses Buildings, Garbage and BuildingVariants; EventGarbage stays empty.
  meta::BuildingsStateStorageData RoomItems;

  bool operator==(const EventRoomStorageRoomData&) const = default;
};

// Written with its keys in this order; points in time are ticks, absent texts and
// lists are null.
struct EventRoomStorageData {
  // Absent (null) until the first start; an ended event leaves them "".
  std::optional<std::string> EventRoomId;
  std::optional<std::string> CurrentEventRoomId;
  bool IsStarted = false;
  bool IsShowedStartMetaCutScene = false;
  bool IsShowedStartEventRoomCutScene = false;
  bool IsShowedPreFinishCutScene = false;
  std::int64_t EventStartTime = 0;
  std::int64_t EventFinishTime = 0;
  std::int64_t LastTimeMetaWindowShowed = 0;
  std::int32_t FullCountMarks = 0;
  std::int32_t StartCount = 0;
  std::optional<std::vector<EEventRoomTutorialType>> PassedTutorials;
  std::optional<std::vector<EventRoomStorageRoomData>> Rooms;
  std::int32_t Progress = 0;
  std::int32_t LastAnimatedProgress = 0;
  std::string LastShownStartCutscene;
  std::vector<meta::QuestInfo> OpenQuests;
  std::vector<std::int32_t> QuestsPassed;

  bool operator==(const EventRoomStorageData&) const = default;
};

// The record's field table: ReadRecord and WriteRecord go through it.
const codec::Record<EventRoomStorageData>& EventRoomStorageCodec();
bool ReadRecord(const std::string& text, EventRoomStorageData& out);
std::string WriteRecord(const EventRoomStorageData& record);

// The running event. Setters of an equal value change nothing; otherwise they save.
class IEventRoomStorage : public storage::RecordAccess<EventRoomStorageData> {
 public:
  virtual ~IEventRoomStorage() = default;
  virtual const std::string& EventRoomId() const = 0;
  virtual void SetEventRoomId(const std::string& value) = 0;
  // The stored current room, or the running room while that is empty.
  virtual const std::string& CurrentEventRoomId() const = 0;
  virtual void SetCurrentEventRoomId(const std::string& value) = 0;
  engine::DateTime EventStartTime() const { return Time(&Record::EventStartTime); }
  void SetEventStartTime(engine::DateTime value) { SetTime(&Record::EventStartTime, value); }
  engine::DateTime EventFinishTime() const { return Time(&Record::EventFinishTime); }
  void SetEventFinishTime(engine::DateTime value) { SetTime(&Record::EventFinishTime, value); }
  // Only the debug console's completion lowers it.
  std::int32_t StartCount() const { return Get(&Record::StartCount); }
  void SetStartCount(std::int32_t value) { Set(&Record::StartCount, value); }
  engine::DateTime LastTimeEventWindowLaunched() const { return Time(&Record::LastTimeMetaWindowShowed); }
  void SetLastTimeEventWindowLaunched(engine::DateTime value) { SetTime(&Record::LastTimeMetaWindowShowed, value); }
  bool IsStarted() const { return Get(&Record::IsStarted); }
  void SetIsStarted(bool value) { Set(&Record::IsStarted, value); }
  bool IsShowedStartEventRoomCutScene() const { return Get(&Record::IsShowedStartEventRoomCutScene); }
  void SetIsShowedStartEventRoomCutScene(bool value) { Set(&Record::IsShowedStartEventRoomCutScene, value); }
  bool IsShowedStartMetaCutScene() const { return Get(&Record::IsShowedStartMetaCutScene); }
  void SetIsShowedStartMetaCutScene(bool value) { Set(&Record::IsShowedStartMetaCutScene, value); }
  bool IsShowedPreFinishCutScene() const { return Get(&Record::IsShowedPreFinishCutScene); }
  void SetIsShowedPreFinishCutScene(bool value) { Set(&Record::IsShowedPreFinishCutScene, value); }
  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  std::int32_t LastAnimatedProgress() const { return Get(&Record::LastAnimatedProgress); }
  void SetLastAnimatedProgress(std::int32_t value) { Set(&Record::LastAnimatedProgress, value); }
  std::int32_t FullCountMarks() const { return Get(&Record::FullCountMarks); }
  void SetFullCountMarks(std::int32_t value) { Set(&Record::FullCountMarks, value); }
  // Every room ever started, in order of creation (empty before the first).
  virtual const std::vector<EventRoomStorageRoomData>& Rooms() const = 0;
  // The room's record, or nullptr.
  virtual const EventRoomStorageRoomData* FindRoom(const std::string& roomId) const = 0;
  // Empties the open and the passed quests; saves once when either had entries.
  virtual void ClearQuests() = 0;
  // Forgets the room and all its items; the start count stays.
  virtual void RemoveRoom(const std::string& roomId) = 0;
  virtual void AddCompleteTutorial(EEventRoomTutorialType tutorialType) = 0;
  virtual bool CheckCompleteTutorial(EEventRoomTutorialType tutorialType) const = 0;
  virtual void ClearCompleteTutorials() = 0;
};

// The running room's quest state as the room's quest controller reads it.
class IEventRoomStateStorage {
 public:
  virtual ~IEventRoomStateStorage() = default;
  virtual const std::string& CurrentEventRoomId() const = 0;
  virtual const std::string& LastShownStartCutscene() const = 0;
  // Saves unless the stored text is non-empty and equal.
  virtual void SetLastShownStartCutscene(const std::string& value) = 0;
  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
  // The live list: change it in place, then SetDirty.
  virtual std::vector<meta::QuestInfo>& OpenQuests() = 0;
  // Saves without a change (after changes made in place).
  virtual void SetDirty() = 0;
};

class IEventRoomQuestStorage {
 public:
  virtual ~IEventRoomQuestStorage() = default;
  // The same live entries as IEventRoomStateStorage::OpenQuests.
  virtual const std::vector<meta::QuestInfo>& GetOpenQuests() const = 0;
  // In the order passed; an id may repeat.
  virtual const std::vector<std::int32_t>& GetQuestsPassed() const = 0;
  virtual void AddPassedQuest(std::int32_t id) = 0;
  // Each saves only when its list had entries.
  virtual void ClearOpenQuests() = 0;
  virtual void ClearPassedQuests() = 0;
  virtual void SetDirty() = 0;
};

// The buildings, designs and clutter of the rooms: by room id, and, as the building state
// the home scene's building code reads and changes, for the room shown
// (CurrentEventRoomId); the room scene binds it as its meta::IBuildingsStateStorage.
// UnlockBuildingVariant, UpdateVariants and IsBuildingVisibleInMeta act on the running
// room (EventRoomId) instead. A room without a record is no error: reads answer their
// neutral value and writes change nothing. Its events are the rooms' item events, also
// for the named-room writes.
//
// Returned pointers and lists are the live entries: read them at once.
class IEventRoomItemsStorage : public virtual meta::IBuildingsStateStorage {
 public:
  ~IEventRoomItemsStorage() override = default;

  virtual const std::string& EventRoomId() const = 0;
  virtual void SetEventRoomId(const std::string& value) = 0;
  virtual const std::string& CurrentEventRoomId() const = 0;
  virtual void SetCurrentEventRoomId(const std::string& value) = 0;

  // Creates the clutter with `defaultVisibility` when missing.
  virtual bool GetGarbageVisible(const std::string& roomId, const std::string& garbageId, bool defaultVisibility) = 0;
  virtual const std::vector<meta::GarbageStateData>& GetAllGarbage(const std::string& roomId) const = 0;
  virtual const std::vector<meta::BuildingStateData>& GetAllBuildings(const std::string& roomId) const = 0;
  virtual std::int32_t GetBuildingVariantProgress(const std::string& roomId, meta::EBuildingId buildingId,
                                                  std::int32_t variant) const = 0;
  // False when the room already has a record.
  virtual bool TryAddRoom(const std::string& roomId) = 0;
  virtual void ChangeStateRoom(const std::string& roomId, ERoomState state) = 0;
  // The designer's default of one item: its design, stage, visibility and quest gate.
  // Raises OnBuildingDefaultVariant.
  virtual void SetBuildingDefault(const std::string& roomId, const meta::BuildingStateData& buildingData) = 0;
  // An existing clutter record keeps its visibility.
  virtual void SetGarbageDefault(const std::string& roomId, const meta::GarbageStateData& garbageItem) = 0;
  // Only for an item without a variant record; the entries are copied.
  virtual void SetBuildingVariantDefault(const std::string& roomId,
                                         const meta::BuildingStateVariantData& variantData) = 0;
  virtual bool GetBuildingVisible(const std::string& roomId, meta::EBuildingId buildingId) = 0;
  virtual std::int32_t GetBuildingVariant(const std::string& roomId, meta::EBuildingId buildingId) = 0;
  virtual std::int32_t GetBuildingVariantCount(const std::string& roomId, meta::EBuildingId buildingType) const = 0;
  using meta::IBuildingsStateStorage::GetAllBuildings;
  using meta::IBuildingsStateStorage::GetAllGarbage;
  using meta::IBuildingsStateStorage::GetBuildingVariant;
  using meta::IBuildingsStateStorage::GetBuildingVariantCount;
  using meta::IBuildingsStateStorage::GetBuildingVariantProgress;
  using meta::IBuildingsStateStorage::GetBuildingVisible;
  using meta::IBuildingsStateStorage::GetGarbageVisible;
  using meta::IBuildingsStateStorage::SetBuildingDefault;
};

class EventRoomStorage : public storage::RecordStorage<EventRoomStorageData, IEventRoomStorage>,
                         public IEventRoomStateStorage,
                         public IEventRoomQuestStorage,
                         public IEventRoomItemsStorage,
                         public meta::BuildingStateLists,
                         public config::ICountStartEvent {
 public:
  static constexpr const char* StorageKey = "EventRoomStorageData";

  EventRoomStorage() : RecordStorage(StorageKey) {}

  // ---- running event ----
  // Also answers the item and the quest views, which name the same members.
  const std::string& EventRoomId() const override { return TextOrEmpty(Get(&Record::EventRoomId)); }
  void SetEventRoomId(const std::string& value) override { Set(&Record::EventRoomId, value); }
  const std::string& CurrentEventRoomId() const override;
  void SetCurrentEventRoomId(const std::string& value) override { Set(&Record::CurrentEventRoomId, value); }
  std::int32_t Progress() const override { return Get(&Record::Progress); }
  void SetProgress(std::int32_t value) override { Set(&Record::Progress, value); }
  const std::vector<EventRoomStorageRoomData>& Rooms() const override;
  const EventRoomStorageRoomData* FindRoom(const std::string& roomId) const override;
  void ClearQuests() override;
  void RemoveRoom(const std::string& roomId) override;
  void AddCompleteTutorial(EEventRoomTutorialType tutorialType) override;
  bool CheckCompleteTutorial(EEventRoomTutorialType tutorialType) const override;
  void ClearCompleteTutorials() override;

  // ---- quest views ----
  const std::string& LastShownStartCutscene() const override { return _data.LastShownStartCutscene; }
  void SetLastShownStartCutscene(const std::string& value) override;
  std::vector<meta::QuestInfo>& OpenQuests() override { return _data.OpenQuests; }
  void SetDirty() override { Changed(); }
  const std::vector<meta::QuestInfo>& GetOpenQuests() const override { return _data.OpenQuests; }
  const std::vector<std::int32_t>& GetQuestsPassed() const override { return _data.QuestsPassed; }
  void AddPassedQuest(std::int32_t id) override;
  void ClearOpenQuests() override;
  void ClearPassedQuests() override;

  // ---- items ----
  bool GetGarbageVisible(const std::string& roomId, const std::string& garbageId, bool defaultVisibility) override;
  const std::vector<meta::GarbageStateData>& GetAllGarbage(const std::string& roomId) const override;
  const std::vector<meta::BuildingStateData>& GetAllBuildings(const std::string& roomId) const override;
  std::int32_t GetBuildingVariantProgress(const std::string& roomId, meta::EBuildingId buildingId,
                                          std::int32_t variant) const override;
  bool TryAddRoom(const std::string& roomId) override;
  void ChangeStateRoom(const std::string& roomId, ERoomState state) override;
  void SetBuildingDefault(const std::string& roomId, const meta::BuildingStateData& buildingData) override;
  void SetGarbageDefault(const std::string& roomId, const meta::GarbageStateData& garbageItem) override;
  void SetBuildingVariantDefault(const std::string& roomId, const meta::BuildingStateVariantData& variantData) override;
  bool GetBuildingVisible(const std::string& roomId, meta::EBuildingId buildingId) override;
  std::int32_t GetBuildingVariant(const std::string& roomId, meta::EBuildingId buildingId) override;
  std::int32_t GetBuildingVariantCount(const std::string& roomId, meta::EBuildingId buildingType) const override;

  // ---- items: the room shown ----
  using meta::BuildingStateLists::GetAllBuildings;
  using meta::BuildingStateLists::GetAllGarbage;
  using meta::BuildingStateLists::GetBuildingVariant;
  using meta::BuildingStateLists::GetBuildingVariantCount;
  using meta::BuildingStateLists::GetBuildingVariantProgress;
  using meta::BuildingStateLists::GetBuildingVisible;
  using meta::BuildingStateLists::GetGarbageVisible;
  // The named room's default, for the room shown.
  void SetBuildingDefault(meta::EBuildingId buildingType) override;
  // A room's designs never show as a preview: the change reports no manual choice.
  void SetBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant, bool isForce, bool isManual) override;
  // A new variant record starts with the given variant only.
  void SetBuildingVariantProgress(meta::EBuildingId buildingId, std::int32_t variant, std::int32_t progress) override;
  void UnlockBuildingVariant(meta::EBuildingId buildingType, std::int32_t variant, std::int32_t progress) override;
  void UpdateVariants(const std::vector<meta::BuildingStateVariantData>& variants) override;
  bool IsBuildingVisibleInMeta(meta::EBuildingId buildingId) const override;
  // Replaces the whole record with a fresh one: event, quests, tutorials and rooms.
  void FullResetBuildings() override;
  // A room's designs are never taken back: refused, logged.
  void ClearBuildingVariants() override;
  void ClearBuildingVariant(meta::EBuildingId buildingId, std::int32_t index) override;

  // ---- start count of the CountStart rule ----
  config::ECountEventType CountEventType() const override { return config::ECountEventType::EventRoom; }
  std::int32_t GetStartedEvent() const override { return _data.StartCount; }

  // Drops the subscribers of every event.
  void Dispose() override;

 protected:
  // Rebuilds the room map. A room without an id or with an id already seen is logged
  // naming the room and the field and left out of the map (the first of an id wins);
  // its record stays in the save.
  void OnDataSet() override;
  meta::BuildingsStateStorageData* Lists() override;
  void ListsChanged() override { Changed(); }

 private:
  meta::BuildingsStateStorageData* RunningRoom() const;

  EventRoomStorageRoomData* Room(const std::string& roomId);
  const EventRoomStorageRoomData* Room(const std::string& roomId) const;
  void FullReset();
  void RebuildRoomMap();
  static const std::string& TextOrEmpty(const std::optional<std::string>& text);

  // Room id -> index in Rooms.
  std::unordered_map<std::string, std::size_t> _rooms;
};

}  // namespace events
