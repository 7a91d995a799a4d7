#pragma once
// The player's place in the story: the day state (key "DayStateData": day, progress of
// the day, last start cutscene, open quests with their next task) and the quest
// storage (key "QuestStorageData": the journal's open quests and the ids passed today).

#include <cstdint>
#include <string>
#include <vector>

#include "storage/data_storage.h"
#include "storage/storage_defaults.h"

namespace meta {

// One open quest of the day state.
struct QuestInfo {
  std::int32_t Id = 0;
  std::int32_t Task = 0;  // index of the next task to do

  bool operator==(const QuestInfo&) const = default;
};

struct DayStateData {
  std::int32_t DayNumber = 0;  // from 1
  std::int32_t DayProgress = 0;
  std::string LastShownStartCutscene;
  std::vector<QuestInfo> OpenQuests;

  bool operator==(const DayStateData&) const = default;
};

bool ReadRecord(const std::string& text, DayStateData& out);
std::string WriteRecord(const DayStateData& record);
// The day state a new player starts with: "DayStateData.json" of the defaults.
storage::DefaultRecordSource DayStateDefaultRecordSource();

// How an entry of the journal's list stands; both false when made empty.
struct QuestDataInfo {
  bool IsClose = false;
  bool IsNew = false;
};

// One entry of the journal's list.
struct QuestData {
  QuestData() = default;
  QuestData(std::int32_t questId, QuestDataInfo info, std::int32_t taskId = 0)
      : Id(questId), TaskId(taskId), IsClose(info.IsClose), IsNew(info.IsNew) {}
  QuestData(std::int32_t questId, std::int32_t taskId, bool isClose, bool isNew)
      : Id(questId), TaskId(taskId), IsClose(isClose), IsNew(isNew) {}

  std::int32_t Id = 0;
  std::int32_t TaskId = 0;
  bool IsClose = false;
  bool IsNew = false;

  bool operator==(const QuestData&) const = default;
};

struct QuestStorageData {
  std::vector<QuestData> QuestsOpen;
  std::vector<std::int32_t> QuestsPassed;  // in the order passed

  bool operator==(const QuestStorageData&) const = default;
};

bool ReadRecord(const std::string& text, QuestStorageData& out);
std::string WriteRecord(const QuestStorageData& record);
// The journal a new player starts with: "QuestStorageData.json" of the defaults.
storage::DefaultRecordSource QuestStorageDefaultRecordSource();

class IDayStateStorage {
 public:
  virtual ~IDayStateStorage() = default;
  // Setters of an equal value change nothing; otherwise they save.
  virtual std::int32_t DayNumber() const = 0;
  virtual void SetDayNumber(std::int32_t value) = 0;
  virtual std::int32_t DayProgress() const = 0;
  virtual void SetDayProgress(std::int32_t value) = 0;
  virtual const std::string& LastShownStartCutscene() const = 0;
  // Over an equal non-empty text nothing happens; otherwise it saves (an empty text
  // written over an empty one too).
  virtual void SetLastShownStartCutscene(const std::string& value) = 0;
  // The live list: callers change it directly, which saves with the next change.
  virtual std::vector<QuestInfo>& OpenQuests() = 0;
  // The first entry with that id, saved; nothing when there is none.
  virtual void RemoveOpenQuest(std::int32_t questId) = 0;
  virtual void SetDirty() = 0;
};

class IQuestStorage {
 public:
  virtual ~IQuestStorage() = default;
  virtual const std::vector<QuestData>& GetOpenQuests() const = 0;
  virtual const std::vector<std::int32_t>& GetQuestsPassed() const = 0;
  virtual void AddOpenQuest(const QuestData& questData) = 0;
  virtual void AddPassedQuest(std::int32_t id) = 0;
  // This very entry (not another with the same id), saved; nothing when it is not there.
  virtual void RemoveOpenQuest(const QuestData& questData) = 0;
  // The first occurrence, saved; nothing when the id is not there.
  virtual void RemovePassedQuest(std::int32_t id) = 0;
  // The first open quest with that id; nothing when there is none.
  virtual void RemoveOpenQuest(std::int32_t id) = 0;
  // The first open quest with that id, to change in place (saved with the next change);
  // nullptr when there is none.
  virtual QuestData* FindOpenQuest(std::int32_t id) = 0;
  virtual void SetDirty() = 0;
  // Each saves only when its list was not empty.
  virtual void ClearOpenQuests() = 0;
  virtual void ClearPassedQuests() = 0;
};

class DayStateStorage : public storage::DataStorage<DayStateData>, public IDayStateStorage {
 public:
  static constexpr const char* StorageKey = "DayStateData";
  DayStateStorage() : DataStorage(StorageKey) {}

  std::int32_t DayNumber() const override { return _data.DayNumber; }
  void SetDayNumber(std::int32_t value) override;
  std::int32_t DayProgress() const override { return _data.DayProgress; }
  void SetDayProgress(std::int32_t value) override;
  const std::string& LastShownStartCutscene() const override { return _data.LastShownStartCutscene; }
  void SetLastShownStartCutscene(const std::string& value) override;
  std::vector<QuestInfo>& OpenQuests() override { return _data.OpenQuests; }
  void RemoveOpenQuest(std::int32_t questId) override;
  void SetDirty() override { Changed(); }
};

class QuestStorage : public storage::DataStorage<QuestStorageData>, public IQuestStorage {
 public:
  static constexpr const char* StorageKey = "QuestStorageData";
  QuestStorage() : DataStorage(StorageKey) {}

  const std::vector<QuestData>& GetOpenQuests() const override { return _data.QuestsOpen; }
  const std::vector<std::int32_t>& GetQuestsPassed() const override { return _data.QuestsPassed; }
  void AddOpenQuest(const QuestData& questData) override;
  void AddPassedQuest(std::int32_t id) override;
  void RemoveOpenQuest(const QuestData& questData) override;
  void RemovePassedQuest(std::int32_t id) override;
  void RemoveOpenQuest(std::int32_t id) override;
  QuestData* FindOpenQuest(std::int32_t id) override;
  void SetDirty() override { Changed(); }
  void ClearOpenQuests() override;
  void ClearPassedQuests() override;

 protected:
  // The journal's record announces a replacement as a change.
  void OnDataSet() override { Changed(); }
};

}  // namespace meta
