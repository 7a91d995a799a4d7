#pragma once
// The quest services the save patches call: the quests of the current day, the builder
// that answers questions about any day's quest graph, and moving the story to a quest.

#include <cstdint>
#include <functional>

#include "engine/core/event.h"

namespace meta {

// One run-time quest of the current day.
class IQuest {
 public:
  virtual ~IQuest() = default;
  virtual std::int32_t Id() const = 0;
  virtual std::int32_t Number() const = 0;
};

class IQuestDatabase {
 public:
  virtual ~IQuestDatabase() = default;
  // The quest of the current day with that id, or nullptr.
  virtual IQuest* Get(std::int32_t id) const = 0;
};

class IQuestBuilder {
 public:
  virtual ~IQuestBuilder() = default;
  // Raised once per scene, when the quests of the current day have been built.
  engine::Event<> OnInitialQuestsBuild;
  // Answers once (possibly frames later): the Number of the node with that id in that
  // day's graph, or 0 when the day has no settings or no such node.
  virtual void GetQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                          std::function<void(std::int32_t)> questIdCallback) = 0;
  // The same over that day and every later day with settings.
  virtual void FindQuestId(std::int32_t selectedDay, std::int32_t idQuest,
                           std::function<void(std::int32_t)> questIdCallback) = 0;
};

class IQuestChangeController {
 public:
  virtual ~IQuestChangeController() = default;
  // Moves the story to that quest number, then calls onFinish (possibly frames later).
  virtual void ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) = 0;
};

}  // namespace meta
