#pragma once
// The current day's quests, built from the day's graph: each node a quest linked to the
// quests before and after it, published in the quest database, which holds one day.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_services.h"

namespace meta {

class Quest : public IQuest {
 public:
  // Shares the node's tasks.
  explicit Quest(const QuestNode& node)
      : _id(node.Id), _number(node.Number), _anchorPointId(node.AnchorPointId), _task(node.Task) {}
  std::int32_t Id() const override { return _id; }
  std::int32_t Number() const override { return _number; }
  void SetNumber(std::int32_t number) { _number = number; }
  const std::string& AnchorPointId() const { return _anchorPointId; }
  const TaskList& Task() const override { return *_task; }
  const std::vector<IQuest*>& AfterQuests() const override { return _afterQuests; }
  const std::vector<IQuest*>& BeforeQuests() const override { return _beforeQuests; }
  std::vector<IQuest*>& MutableAfterQuests() { return _afterQuests; }
  std::vector<IQuest*>& MutableBeforeQuests() { return _beforeQuests; }

 private:
  std::int32_t _id;
  std::int32_t _number;
  std::string _anchorPointId;
  std::shared_ptr<TaskList> _task;
  std::vector<IQuest*> _afterQuests;
  std::vector<IQuest*> _beforeQuests;
};

// One quest per node, node i as quest i, each edge recorded at both of its ends. Two
// nodes of one id give no quests, with that id in `repeatedId`.
std::vector<std::shared_ptr<Quest>> MakeGraphQuests(const std::vector<QuestNode>& nodes, std::int32_t& repeatedId);

class QuestDatabase : public virtual IQuestDatabase {
 public:
  IQuest* Get(std::int32_t id) const override;
  const std::vector<IQuest*>& Quests() const override { return _order; }
  IQuest* GetFirst() const override;
  IQuest* GetByNumber(std::int32_t number) const override;
  bool Add(std::shared_ptr<IQuest> quest) override;
  void Remove(const IQuest& quest) override;
  void Clear() override;

 private:
  std::vector<std::shared_ptr<IQuest>> _dictionary;
  std::vector<IQuest*> _order;
};

class QuestBuilder : public IQuestBuilder, public engine::IDisposable {
 public:
  QuestBuilder(IDaySettingsProvider& daySettingsDatabase, IQuestDatabase& questDatabase)
      : _daySettingsDatabase(daySettingsDatabase), _questDatabase(questDatabase) {}

  void Build(std::int32_t day, std::function<void()> onBuilt) override;
  std::int32_t GetQuestDay(std::int32_t questNumber) const override { return _daySettingsDatabase.GetDay(questNumber); }
  void GetQuestNumbers(std::int32_t selectedDay,
                       std::function<void(const std::vector<std::int32_t>*)> callback) override;
  void GetDayQuestNodes(std::int32_t selectedDay, std::function<void(const std::vector<QuestNode>&)> callback) override;
  void GetLastQuestDay(std::function<void(std::int32_t day, std::int32_t questNumber)> callback) override;
  void GetQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                  std::function<void(std::int32_t)> questIdCallback) override;
  void FindQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                   std::function<void(std::int32_t)> questIdCallback) override;
  // Unlinks the quests and empties the database.
  void Dispose() override;

 private:
  // False (logged) when the graph cannot be built: the database is left empty.
  bool Rebuild(const IDaySettings& settings);
  void AnswerNumberOfId(std::int32_t day, std::int32_t idQuest, const std::function<void(std::int32_t)>& callback);

  IDaySettingsProvider& _daySettingsDatabase;
  IQuestDatabase& _questDatabase;
  std::vector<std::shared_ptr<Quest>> _dictionary;
  bool _isInitialBuilded = false;
  engine::LifetimeToken _lifetime;
};

}  // namespace meta
