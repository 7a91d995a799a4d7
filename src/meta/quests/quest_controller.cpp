/*
 * Moves the story from task to task, quest to quest and day to day, and answers how far it has
 * come. ResetDay builds the day and opens its first quest; QuestFinish advances a task and, after
 * the last one, passes the quest and opens its successors; DayFinish moves on and resets again.
 * The day's open list and the journal's list are separate: QuestFinish advances both, and GetList
 * adds and removes journal entries to match the day.
 */
#include "meta/quests/quest_controller.h"

#include <algorithm>
#include <string>

#include "economy/currencies/currency.h"
#include "engine/core/log.h"

namespace meta {

namespace {

bool ContainsId(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void QuestController::ResetDay() {
  _questBuilder.Build(_dayStateStorage.DayNumber(), [this] {
    DayStart();
    // A day that cannot open its first quest has not been reset.
    if (!_dayStateStorage.OpenQuests().empty() || !_questStorage.GetQuestsPassed().empty()) OnDayReset.Raise();
  });
}

void QuestController::DayStart() {
  auto& open = _dayStateStorage.OpenQuests();
  if (open.empty() && !_questStorage.GetQuestsPassed().empty()) RepairMissedQuests();
  if (!open.empty() || !_questStorage.GetQuestsPassed().empty()) return;
  IQuest* first = _questDatabase.GetFirst();
  if (!first) {
    engine::Log::Error("QuestController: day " + std::to_string(_dayStateStorage.DayNumber()) +
                       " has no quest without predecessors; no quest opens");
    return;
  }
  // Saved with the day state's next change.
  open.push_back(QuestInfo{first->Id(), 0});
}

// Needs a non-empty passed list, which DayStart checks. Opens the lowest id below the highest
// passed one that the day holds and that has not passed: passed 0, 1 and 3 open 2 and set the
// progress to 2. Without such a gap nothing changes.
void QuestController::RepairMissedQuests() {
  const auto& passed = _questStorage.GetQuestsPassed();
  const std::int32_t highest = *std::max_element(passed.begin(), passed.end());
  for (std::int32_t id = 0; id < highest; ++id) {
    if (ContainsId(passed, id) || !_questDatabase.Get(id)) continue;
    _dayStateStorage.OpenQuests().push_back(QuestInfo{id, 0});
    _dayStateStorage.SetDayProgress(static_cast<std::int32_t>(passed.size()) - 1);
    return;
  }
}

// A quest with two predecessors stays closed until both have passed; one without predecessors
// counts as unlocked.
bool QuestController::IsUnlocked(const IQuest& quest) const {
  const auto& passed = _questStorage.GetQuestsPassed();
  for (const IQuest* before : quest.BeforeQuests())
    if (!ContainsId(passed, before->Id())) return false;
  return true;
}

void QuestController::QuestFinish(std::int32_t questId) {
  auto& open = _dayStateStorage.OpenQuests();
  const auto entry = std::find_if(open.begin(), open.end(), [questId](const QuestInfo& q) { return q.Id == questId; });
  QuestData* journal = _questStorage.FindOpenQuest(questId);
  IQuest* quest = _questDatabase.Get(questId);
  if (entry == open.end() || !journal || !quest) {
    engine::Log::Error("QuestController: quest " + std::to_string(questId) +
                       " is not open in the day, the journal and the database; nothing finishes");
    return;
  }
  const auto& tasks = quest->Task();
  const bool endsDay = !tasks.empty() && tasks.back().Description == kEndDayTaskDescription;
  ++entry->Task;
  ++journal->TaskId;
  // Task is the index of the next task to pay, so a quest of 3 tasks passes when it goes from 2 to
  // 3.
  if (entry->Task >= static_cast<std::int32_t>(tasks.size())) {
    OnFinishQuest.Raise(*quest);
    // The event's listeners may have changed the list: find the entry again.
    const auto passedEntry =
        std::find_if(open.begin(), open.end(), [questId](const QuestInfo& q) { return q.Id == questId; });
    if (passedEntry != open.end()) open.erase(passedEntry);
    _dayStateStorage.SetDayProgress(_dayStateStorage.DayProgress() + 1);
    _questStorage.AddPassedQuest(questId);
    // Must follow AddPassedQuest: IsUnlocked would otherwise miss this quest in the passed list
    // and open none of its successors.
    for (IQuest* next : quest->AfterQuests())
      if (IsUnlocked(*next)) open.push_back(QuestInfo{next->Id(), 0});
  }
  // Both entries were changed in place, so the storages have to be told.
  _dayStateStorage.SetDirty();
  _questStorage.SetDirty();
  // Comes last, because building the next day can destroy `quest` and its tasks.
  if (endsDay) DayFinish();
}

void QuestController::DayFinish() {
  // Compares the day number with the count of days, which fits days numbered from 1 without gaps:
  // with 30 days, day 30 stays.
  if (_dayStateStorage.DayNumber() >= static_cast<std::int32_t>(_daySettingsDatabase.Days().size())) return;
  _questStorage.ClearOpenQuests();
  // Emptied before ResetDay, as DayStart opens a first quest only while nothing is passed.
  _questStorage.ClearPassedQuests();
  _dayStateStorage.SetDayNumber(_dayStateStorage.DayNumber() + 1);
  _dayStateStorage.SetDayProgress(0);
  // Listeners already see the new day number, while its quests are not built yet.
  OnDayFinish.Raise();
  ResetDay();
}

bool QuestComplitedProvider::IsQuestComplited(std::int32_t questNumber) const {
  // A copy: ids the day does not hold are dropped along the way. While the day is still
  // being built nothing is dropped, so a query at the scene's start keeps the passed list.
  const std::vector<std::int32_t> passed = _questStorage.GetQuestsPassed();
  const bool built = _questDatabase.Count() > 0;
  bool reached = false;
  // Runs on after a match, so that unknown ids further along are dropped too. Passed quests
  // numbered 11 and 14 make 12 reached and 15 not.
  for (const std::int32_t id : passed) {
    const IQuest* quest = _questDatabase.Get(id);
    if (!quest) {
      if (built) _questStorage.RemovePassedQuest(id);
      continue;
    }
    if (quest->Number() >= questNumber) reached = true;
  }
  return reached;
}

bool QuestComplitedProvider::IsInQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const {
  return (numberFrom == -1 || IsQuestComplited(numberFrom)) && (numberTo == -1 || !IsQuestComplited(numberTo));
}

// Asks for that exact quest, where IsQuestComplited is content with a higher number.
bool QuestComplitedProvider::CompletedToday(std::int32_t questNumber) const {
  const IQuest* quest = _questDatabase.GetByNumber(questNumber);
  return quest && ContainsId(_questStorage.GetQuestsPassed(), quest->Id());
}

bool QuestComplitedProvider::IsQuestCompletedPreviously(std::int32_t questNumber) const {
  const std::int32_t day = _questBuilder.GetQuestDay(questNumber);
  // Tested first, as 0 would otherwise count as a day before the current one.
  if (day == 0) return false;
  if (day < _dayStateStorage.DayNumber()) return true;
  if (day > _dayStateStorage.DayNumber()) return false;
  return CompletedToday(questNumber);
}

// A `to` quest without a day counts as not completed, so it never closes the interval.
bool QuestComplitedProvider::IsInPreciseQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const {
  return (numberFrom == -1 || IsQuestCompletedPreviously(numberFrom)) &&
         (numberTo == -1 || !IsQuestCompletedPreviously(numberTo));
}

bool QuestComplitedProvider::IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const {
  if (CompletedToday(questNumber)) return true;
  // For quest 12 and task 1, quest 12 open at task 1 is not enough; at task 2, or with quest 13
  // open, it is.
  for (const QuestInfo& open : _dayStateStorage.OpenQuests()) {
    const IQuest* quest = _questDatabase.Get(open.Id);
    if (!quest) continue;
    if (quest->Number() > questNumber) return true;
    if (quest->Number() == questNumber && open.Task > task) return true;
  }
  return false;
}

// With 2 and 3 open in the day and 1 and 2 in the journal, 1 is marked closing, 3 is added as new,
// and models are made from all three entries. Then 1 leaves the journal, so the next call no
// longer lists it.
std::vector<QuestItemViewDataModel> QuestDataProvider::GetList() {
  std::vector<QuestData> current;
  for (const QuestInfo& open : _dayStateStorage.OpenQuests())
    current.push_back(QuestData(open.Id, QuestDataInfo{}, open.Task));
  const auto inList = [](const auto& list, std::int32_t id) {
    return std::any_of(list.begin(), list.end(), [id](const QuestData& q) { return q.Id == id; });
  };
  for (const QuestData& stored : _questStorage.GetOpenQuests())
    if (!inList(current, stored.Id)) {
      QuestData* closing = _questStorage.FindOpenQuest(stored.Id);
      // The first entry of that id is the one marked; later repeats close with it.
      if (closing) {
        closing->IsClose = true;
        closing->IsNew = false;
      }
    }
  // Entries already stored are left alone: their TaskId moves in QuestFinish.
  for (QuestData& entry : current)
    if (!inList(_questStorage.GetOpenQuests(), entry.Id)) {
      entry.IsNew = true;
      _questStorage.AddOpenQuest(entry);
    }
  std::vector<QuestItemViewDataModel> models;
  for (const QuestData& stored : _questStorage.GetOpenQuests())
    if (auto model = _questItemViewDataModelFactory.Create(stored)) models.push_back(std::move(*model));
  // Closing entries leave once shown; a copy, as each removal changes the list.
  const std::vector<QuestData> stored = _questStorage.GetOpenQuests();
  for (const QuestData& entry : stored)
    if (entry.IsClose) _questStorage.RemoveOpenQuest(entry.Id);
  return models;
}

bool QuestDataProvider::HasQuestsToComplete() {
  for (const QuestItemViewDataModel& model : GetList())
    if (model.TaskPassed != model.TaskCount &&
        _currencyStorage.HaveCurrency(economy::ECurrencyType::Star, model.TaskPrice))
      return true;
  return false;
}

std::optional<QuestItemViewDataModel> QuestItemViewDataModelFactory::Create(const QuestData& item) {
  IQuest* quest = _questDatabase.Get(item.Id);
  if (!quest || quest->Task().empty()) return std::nullopt;
  const auto& tasks = quest->Task();
  // A fully paid quest has a TaskId one past the end, so the last task stands in: TaskId 3 of 3
  // shows tasks[2], while TaskPassed stays 3.
  const Task& task =
      item.TaskId >= 0 && item.TaskId < static_cast<std::int32_t>(tasks.size()) ? tasks[item.TaskId] : tasks.back();
  QuestItemViewDataModel model;
  model.Id = item.Id;
  model.IconReference = task.AtlasedSprite;
  model.Title = task.Description;
  model.TaskPrice = task.Price;
  model.TaskCount = static_cast<std::int32_t>(tasks.size());
  model.TaskPassed = item.TaskId;
  model.IsNewQuest = item.IsNew;
  // The action keeps plain pointers to executor, quest and task, so it may run only while they
  // live; rebuilding the day can end the quest.
  IQuestItemTaskExecutor* executor = &_taskExecutor;
  const Task* taskPointer = &task;
  model.OnExecute = [executor, quest, taskPointer] { executor->Execute(quest, taskPointer); };
  return model;
}

}  // namespace meta
