#pragma once
// The quests of the current day and the builder that makes them from the day's graph
// and answers questions about any day's graph; moving the story to a quest.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "meta/quests/quest_graph.h"

namespace meta {

// One run-time quest of the current day.
class IQuest {
 public:
  virtual ~IQuest() = default;
  virtual std::int32_t Id() const = 0;
  virtual std::int32_t Number() const = 0;
  // In the order the player does them.
  virtual const TaskList& Task() const = 0;
  // The quests that open after this one, and those that must be passed before it.
  virtual const std::vector<IQuest*>& AfterQuests() const = 0;
  virtual const std::vector<IQuest*>& BeforeQuests() const = 0;
};

class IQuestDatabase {
 public:
  virtual ~IQuestDatabase() = default;
  // The quest of the current day with that id, or nullptr.
  virtual IQuest* Get(std::int32_t id) const = 0;
  // In the order they were added.
  virtual const std::vector<IQuest*>& Quests() const = 0;
  std::size_t Count() const { return Quests().size(); }
  // The first quest, in the order of adding, without predecessors; nullptr when none
  // qualifies (an empty database too).
  virtual IQuest* GetFirst() const = 0;
  // The first quest, in the order of adding, of that number; nullptr when none.
  virtual IQuest* GetByNumber(std::int32_t number) const = 0;
  // Under the quest's id; false (logged) for an id already present.
  virtual bool Add(std::shared_ptr<IQuest> quest) = 0;
  virtual void Remove(const IQuest& quest) = 0;
  virtual void Clear() = 0;
};

class IQuestBuilder {
 public:
  virtual ~IQuestBuilder() = default;
  // Raised once per scene, after the first completed build.
  engine::Event<> OnInitialQuestsBuild;
  // After every completed build.
  engine::Event<> OnQuestsBuild;

  // Builds that day's quests into the quest database; `onBuilt` before the events. A
  // day without settings neither answers nor raises anything.
  virtual void Build(std::int32_t day, std::function<void()> onBuilt) = 0;
  // The day whose quest-number range holds the number; 0 when none.
  virtual std::int32_t GetQuestDay(std::int32_t questNumber) const = 0;
  // The numbers of that day's nodes in graph order; at once with nullptr for a day
  // that is not listed.
  virtual void GetQuestNumbers(std::int32_t selectedDay,
                               std::function<void(const std::vector<std::int32_t>*)> callback) = 0;
  // That day's nodes in graph order; no answer for a day that is not listed.
  virtual void GetDayQuestNodes(std::int32_t selectedDay,
                                std::function<void(const std::vector<QuestNode>&)> callback) = 0;
  // The last day and the highest number of its nodes that have a task (0 when none).
  virtual void GetLastQuestDay(std::function<void(std::int32_t day, std::int32_t questNumber)> callback) = 0;
  // Always answers 0 at once; also, before or after the 0, the Number of the node with
  // that id in that day's graph when there is one.
  virtual void GetQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                          std::function<void(std::int32_t)> questIdCallback) = 0;
  // The same over that day and every later listed day, then 0 once.
  virtual void FindQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                           std::function<void(std::int32_t)> questIdCallback) = 0;
};

class IQuestChangeController {
 public:
  virtual ~IQuestChangeController() = default;
  // Moves the story to that quest number, then calls onFinish (possibly frames later).
  virtual void ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) = 0;
  // Every earlier quest passed and the last quest of the last day open.
  virtual void CompleteAllQuests(std::function<void()> onFinish) = 0;
  // ChangeCurrentQuest(0): no day holds quest 0, so only the revert runs and onFinish
  // is never called.
  virtual void ClearAllQuests(std::function<void()> onFinish) = 0;
  // Every quest-locked zone of the scene switched open.
  virtual void DisableMasks() = 0;
};

}  // namespace meta
