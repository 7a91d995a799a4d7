// Least form of the day state and quest storages: what the save patches change.
#include "meta/quests/quest_storages.h"

#include <algorithm>

#include "storage/record_json_extra.h"
#include "storage/record_json_lists.h"

namespace meta {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;
using storage::record_json::ReadListMember;
using storage::record_json::WriteList;

bool ReadRecord(const std::string& text, DayStateData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  DayStateData record;
  const auto readInfo = [](const json& value, QuestInfo& info) {
    return rj::ReadMember(value, "Id", info.Id) && rj::ReadMember(value, "Task", info.Task);
  };
  if (!rj::ReadMember(*object, "DayNumber", record.DayNumber) ||
      !rj::ReadMember(*object, "DayProgress", record.DayProgress) ||
      !extra::ReadStringMember(*object, "LastShownStartCutscene", record.LastShownStartCutscene) ||
      !ReadListMember(*object, "OpenQuests", record.OpenQuests, readInfo))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const DayStateData& record) {
  json cutscene = nullptr;
  if (!record.LastShownStartCutscene.empty()) cutscene = record.LastShownStartCutscene;
  return json{{"DayNumber", record.DayNumber},
              {"DayProgress", record.DayProgress},
              {"LastShownStartCutscene", std::move(cutscene)},
              {"OpenQuests", WriteList(record.OpenQuests,
                                       [](const QuestInfo& info) {
                                         return json{{"Id", info.Id}, {"Task", info.Task}};
                                       })}}
      .dump();
}

bool ReadRecord(const std::string& text, QuestStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  QuestStorageData record;
  const auto readQuest = [](const json& value, QuestData& quest) {
    return rj::ReadMember(value, "Id", quest.Id) && rj::ReadMember(value, "TaskId", quest.TaskId) &&
           rj::ReadMember(value, "IsClose", quest.IsClose) && rj::ReadMember(value, "IsNew", quest.IsNew);
  };
  if (!ReadListMember(*object, "QuestsOpen", record.QuestsOpen, readQuest)) return false;
  if (!rj::ReadValueListMember(*object, "QuestsPassed", record.QuestsPassed)) return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const QuestStorageData& record) {
  return json{{"QuestsOpen", WriteList(record.QuestsOpen,
                                       [](const QuestData& quest) {
                                         return json{{"Id", quest.Id},
                                                     {"TaskId", quest.TaskId},
                                                     {"IsClose", quest.IsClose},
                                                     {"IsNew", quest.IsNew}};
                                       })},
              {"QuestsPassed", record.QuestsPassed}}
      .dump();
}

void DayStateStorage::SetDayNumber(std::int32_t value) {
  if (_data.DayNumber == value) return;
  _data.DayNumber = value;
  Changed();
}

void DayStateStorage::SetDayProgress(std::int32_t value) {
  if (_data.DayProgress == value) return;
  _data.DayProgress = value;
  Changed();
}

void QuestStorage::AddOpenQuest(const QuestData& questData) {
  _data.QuestsOpen.push_back(questData);
  Changed();
}

void QuestStorage::AddPassedQuest(std::int32_t id) {
  _data.QuestsPassed.push_back(id);
  Changed();
}

void QuestStorage::RemoveOpenQuest(std::int32_t id) {
  auto& list = _data.QuestsOpen;
  const auto it = std::find_if(list.begin(), list.end(), [id](const QuestData& quest) { return quest.Id == id; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

void QuestStorage::ClearOpenQuests() {
  if (_data.QuestsOpen.empty()) return;
  _data.QuestsOpen.clear();
  Changed();
}

void QuestStorage::ClearPassedQuests() {
  if (_data.QuestsPassed.empty()) return;
  _data.QuestsPassed.clear();
  Changed();
}

}  // namespace meta
