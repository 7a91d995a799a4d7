/*
 * Turns a day's graph into linked quests and answers questions about other days without building
 * them. Build asks the settings provider for the day; the answer runs Rebuild, which empties the
 * database, makes the quests and adds them in node order. Links between quests are raw pointers,
 * so they hold only while the builder's list or the database keeps the quests alive. The query
 * methods read nodes straight from the settings and leave the built day as it is.
 */
#include "meta/quests/quest_builder.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace meta {

IQuest* QuestDatabase::Get(std::int32_t id) const {
  for (IQuest* quest : _order)
    if (quest->Id() == id) return quest;
  return nullptr;
}

// With several quests that have no predecessor the one added first wins, which after a build is
// the earliest such node of the graph.
IQuest* QuestDatabase::GetFirst() const {
  for (IQuest* quest : _order)
    if (quest->BeforeQuests().empty()) return quest;
  return nullptr;
}

IQuest* QuestDatabase::GetByNumber(std::int32_t number) const {
  for (IQuest* quest : _order)
    if (quest->Number() == number) return quest;
  return nullptr;
}

bool QuestDatabase::Add(std::shared_ptr<IQuest> quest) {
  if (!quest) return false;
  if (Get(quest->Id())) {
    engine::Log::Error("QuestDatabase: a quest with id " + std::to_string(quest->Id()) + " is already there");
    return false;
  }
  _order.push_back(quest.get());
  _dictionary.push_back(std::move(quest));
  return true;
}

void QuestDatabase::Remove(const IQuest& quest) {
  // Copied first, as `quest` may be the very object the second erase destroys.
  const std::int32_t id = quest.Id();
  // The raw pointers go before their owners: this test reads each quest through its pointer, which
  // could dangle once the owners are erased.
  std::erase_if(_order, [id](const IQuest* q) { return q->Id() == id; });
  std::erase_if(_dictionary, [id](const std::shared_ptr<IQuest>& q) { return q->Id() == id; });
}

void QuestDatabase::Clear() {
  _order.clear();
  _dictionary.clear();
}

std::vector<std::shared_ptr<Quest>> MakeGraphQuests(const std::vector<QuestNode>& nodes, std::int32_t& repeatedId) {
  std::vector<std::shared_ptr<Quest>> built;
  for (const QuestNode& node : nodes) {
    for (const auto& quest : built)
      if (quest->Id() == node.IdQuest()) {
        repeatedId = node.IdQuest();
        return {};
      }
    built.push_back(std::make_shared<Quest>(node));
  }
  // Links need a second pass, since an edge can lead to a node later in the list. Enter and Exit
  // hold node positions, not ids, and must lie below the node count: Exit {2} on node 0 links
  // quest 0 to built[2].
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (const std::size_t before : nodes[i].Enter) built[i]->MutableBeforeQuests().push_back(built[before].get());
    for (const std::size_t after : nodes[i].Exit) built[i]->MutableAfterQuests().push_back(built[after].get());
  }
  return built;
}

void QuestBuilder::Build(std::int32_t day, std::function<void()> onBuilt) {
  _daySettingsDatabase.GetDaySettings(day, [this, onBuilt = std::move(onBuilt),
                                            alive = _lifetime.Watch()](const std::shared_ptr<IDaySettings>& settings) {
    if (!alive || !settings || !Rebuild(*settings)) return;
    // Runs before the events, so QuestController has been through DayStart by the time
    // OnQuestsBuild listeners are called.
    if (onBuilt) onBuilt();
    OnQuestsBuild.Raise();
    if (!_isInitialBuilded) {
      // Set before raising, so a build started by a listener cannot raise the initial event again.
      _isInitialBuilded = true;
      OnInitialQuestsBuild.Raise();
    }
  });
}

bool QuestBuilder::Rebuild(const IDaySettings& settings) {
  const auto& nodes = settings.QuestGraph().Nodes();
  // Unlinked before release, so a quest still held elsewhere keeps no pointers to destroyed
  // neighbours.
  for (const auto& quest : _dictionary) {
    quest->MutableAfterQuests().clear();
    quest->MutableBeforeQuests().clear();
  }
  _dictionary.clear();
  _questDatabase.Clear();
  std::int32_t repeatedId = 0;
  std::vector<std::shared_ptr<Quest>> built = MakeGraphQuests(nodes, repeatedId);
  // A day without nodes also gives an empty result and succeeds; only nodes without quests mean a
  // repeated id.
  if (built.empty() && !nodes.empty()) {
    engine::Log::Error("QuestBuilder: day " + std::to_string(settings.DayNumber()) + ": the quest id " +
                       std::to_string(repeatedId) + " is given twice; the day has no quests");
    return false;
  }
  _dictionary = built;
  for (auto& quest : built) _questDatabase.Add(quest);
  return true;
}

// An unknown day answers null, a day without nodes an empty list. The list lives only as long as
// the callback runs, so a receiver that needs it later must copy it.
void QuestBuilder::GetQuestNumbers(std::int32_t selectedDay,
                                   std::function<void(const std::vector<std::int32_t>*)> callback) {
  if (!_daySettingsDatabase.HasDay(selectedDay)) {
    if (callback) callback(nullptr);
    return;
  }
  _daySettingsDatabase.GetDaySettings(selectedDay,
                                      [callback = std::move(callback)](const std::shared_ptr<IDaySettings>& settings) {
                                        std::vector<std::int32_t> numbers;
                                        for (const QuestNode& node : settings->QuestGraph().Nodes())
                                          numbers.push_back(node.Number);
                                        if (callback) callback(&numbers);
                                      });
}

void QuestBuilder::GetDayQuestNodes(std::int32_t selectedDay,
                                    std::function<void(const std::vector<QuestNode>&)> callback) {
  if (!_daySettingsDatabase.HasDay(selectedDay)) return;
  _daySettingsDatabase.GetDaySettings(selectedDay,
                                      [callback = std::move(callback)](const std::shared_ptr<IDaySettings>& settings) {
                                        if (callback) callback(settings->QuestGraph().Nodes());
                                      });
}

void QuestBuilder::GetLastQuestDay(std::function<void(std::int32_t, std::int32_t)> callback) {
  const auto& days = _daySettingsDatabase.Days();
  if (days.empty()) return;
  const std::int32_t last = *std::max_element(days.begin(), days.end());
  _daySettingsDatabase.GetDaySettings(
      last, [last, callback = std::move(callback)](const std::shared_ptr<IDaySettings>& settings) {
        // Numbers 11 and 14 with tasks and 15 with an empty task list answer 14. `any` admits a
        // first number below the starting 0; a day without tasks answers 0.
        std::int32_t number = 0;
        bool any = false;
        for (const QuestNode& node : settings->QuestGraph().Nodes())
          if (!node.Task->empty() && (!any || node.Number > number)) {
            number = node.Number;
            any = true;
          }
        if (callback) callback(last, number);
      });
}

// Answers with the first node of that id and makes no call when there is none. The callback is
// copied into the lambda, as the reference may be gone when the settings arrive.
void QuestBuilder::AnswerNumberOfId(std::int32_t day, std::int32_t idQuest,
                                    const std::function<void(std::int32_t)>& callback) {
  _daySettingsDatabase.GetDaySettings(day, [idQuest, callback](const std::shared_ptr<IDaySettings>& settings) {
    for (const QuestNode& node : settings->QuestGraph().Nodes())
      if (node.Id == idQuest) {
        if (callback) callback(node.Number);
        return;
      }
  });
}

void QuestBuilder::GetQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                              std::function<void(std::int32_t)> questIdCallback) {
  if (_daySettingsDatabase.HasDay(selectedDay)) AnswerNumberOfId(selectedDay, idQuest, questIdCallback);
  if (questIdCallback) questIdCallback(0);
}

void QuestBuilder::FindQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                               std::function<void(std::int32_t)> questIdCallback) {
  for (const std::int32_t day : _daySettingsDatabase.Days())
    if (day >= selectedDay) AnswerNumberOfId(day, idQuest, questIdCallback);
  if (questIdCallback) questIdCallback(0);
}

void QuestBuilder::Dispose() {
  // Ended first, so that a Build answer still pending stops at its `alive` test.
  _lifetime.End();
  for (const auto& quest : _dictionary) {
    quest->MutableAfterQuests().clear();
    quest->MutableBeforeQuests().clear();
  }
  _dictionary.clear();
  _questDatabase.Clear();
  OnInitialQuestsBuild.Clear();
  OnQuestsBuild.Clear();
}

}  // namespace meta
