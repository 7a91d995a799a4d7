/*
 * Maps the two story records to and from text and implements the storages' changes to them. One
 * field table per record serves both reading and writing, so the two directions cannot drift
 * apart. Changes edit the record in memory first and then call Changed(), while removals that find
 * no match return before it.
 */
#include "meta/quests/quest_storages.h"

#include <algorithm>

#include "engine/core/record_codec.h"
#include "meta/quests/quest_record_codecs.h"

namespace meta {

// Sits outside the unnamed namespace because other features' records use it as well. DayStateCodec
// nests the same table, so a field added here also changes the saved day state.
const codec::Record<QuestInfo>& QuestInfoCodec() {
  using codec::Record;
  static const auto& info =
      *new auto(Record<QuestInfo>(codec::Rules::Saved).Field("Id", &QuestInfo::Id).Field("Task", &QuestInfo::Task));
  return info;
}

namespace {

// The quoted names are the keys in players' saves: after a rename, values stored under the old key
// would no longer be found.
const codec::Record<DayStateData>& DayStateCodec() {
  using codec::Record;
  static const auto& info = QuestInfoCodec();
  static const auto& codec =
      *new auto(Record<DayStateData>(codec::Rules::Saved)
                    .Field("DayNumber", &DayStateData::DayNumber)
                    .Field("DayProgress", &DayStateData::DayProgress)
                    .Field("LastShownStartCutscene", &DayStateData::LastShownStartCutscene,
                           codec::TextOrNull{.emptyAsNull = true})
                    .Field("OpenQuests", &DayStateData::OpenQuests, codec::ListOf<QuestInfo>(info)));
  return codec;
}

const codec::Record<QuestStorageData>& QuestStorageCodec() {
  using codec::Record;
  static const auto& quest = *new auto(Record<QuestData>(codec::Rules::Saved)
                                           .Field("Id", &QuestData::Id)
                                           .Field("TaskId", &QuestData::TaskId)
                                           .Field("IsClose", &QuestData::IsClose)
                                           .Field("IsNew", &QuestData::IsNew));
  static const auto& codec =
      *new auto(Record<QuestStorageData>(codec::Rules::Saved)
                    .Field("QuestsOpen", &QuestStorageData::QuestsOpen, codec::ListOf<QuestData>(quest))
                    .Field("QuestsPassed", &QuestStorageData::QuestsPassed, codec::ListOf<std::int32_t>()));
  return codec;
}

}  // namespace

// The type of `out` selects the overload and with it the field table.
bool ReadRecord(const std::string& text, DayStateData& out) { return codec::ReadInto(DayStateCodec(), text, out); }
std::string WriteRecord(const DayStateData& record) { return DayStateCodec().WriteText(record); }

bool ReadRecord(const std::string& text, QuestStorageData& out) {
  return codec::ReadInto(QuestStorageCodec(), text, out);
}
std::string WriteRecord(const QuestStorageData& record) { return QuestStorageCodec().WriteText(record); }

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

void DayStateStorage::SetLastShownStartCutscene(const std::string& value) {
  if (!_data.LastShownStartCutscene.empty() && _data.LastShownStartCutscene == value) return;
  _data.LastShownStartCutscene = value;
  Changed();
}

// Later entries move down by one, so references and iterators into OpenQuests() from the erased
// entry onwards are no longer valid after this call.
void DayStateStorage::RemoveOpenQuest(std::int32_t questId) {
  auto& list = _data.OpenQuests;
  const auto it = std::find_if(list.begin(), list.end(), [questId](const QuestInfo& q) { return q.Id == questId; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

// Entries are compared by address, so the argument must be a reference into the live list, as
// FindOpenQuest or GetOpenQuests gives it; a copy with equal fields matches nothing. After the
// erase that reference no longer denotes the removed quest, and the caller must not go on using it
// as such.
void QuestStorage::RemoveOpenQuest(const QuestData& questData) {
  auto& list = _data.QuestsOpen;
  const auto it = std::find_if(list.begin(), list.end(), [&questData](const QuestData& q) { return &q == &questData; });
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

// Takes out one occurrence per call: with 5, 7, 5 stored, removing 5 leaves 7, 5.
void QuestStorage::RemovePassedQuest(std::int32_t id) {
  auto& list = _data.QuestsPassed;
  const auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return;
  list.erase(it);
  Changed();
}

// The pointer leads into the vector, so adding, removing or clearing open quests can invalidate
// it. Edits made through it announce nothing by themselves; SetDirty() does that.
QuestData* QuestStorage::FindOpenQuest(std::int32_t id) {
  for (QuestData& quest : _data.QuestsOpen)
    if (quest.Id == id) return &quest;
  return nullptr;
}

// Ids are not checked for repeats. If one is added twice, look-up and removal by id reach the
// earlier entry first.
void QuestStorage::AddOpenQuest(const QuestData& questData) {
  _data.QuestsOpen.push_back(questData);
  Changed();
}

// Appending keeps the latest passed quest at the back, which Patch2026 relies on when it reads the
// last element.
void QuestStorage::AddPassedQuest(std::int32_t id) {
  _data.QuestsPassed.push_back(id);
  Changed();
}

// Matches by id, so unlike the overload that takes an entry it needs no reference into the list.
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

// The type given to Of has to match the record kept in the named file, as the day state and the
// journal have different fields.
storage::DefaultRecordSource DayStateDefaultRecordSource() {
  return storage::DefaultRecordSource::Of<DayStateData>("DayStateData.json");
}

storage::DefaultRecordSource QuestStorageDefaultRecordSource() {
  return storage::DefaultRecordSource::Of<QuestStorageData>("QuestStorageData.json");
}

}  // namespace meta
