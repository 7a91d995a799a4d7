/*
 * Gives test doubles complete implementations of the quest interfaces that hold no data and change
 * nothing. Queries return empty lists, null, false or 0, and the id look-ups call back before they
 * return. Some callbacks are never called, so a double whose test waits for one has to override
 * that method.
 */
#pragma once
// Quiet bases of the quest services for test doubles: each answers as an empty story
// (no quests, no day, nothing passed), so a double overrides only what its test reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"

namespace quest_test_bases {

class QuestBase : public meta::IQuest {
 public:
  // The lists are returned by reference to members, so they stay valid as long as the quest does.
  const meta::TaskList& Task() const override { return _tasks; }
  const std::vector<meta::IQuest*>& AfterQuests() const override { return _none; }
  const std::vector<meta::IQuest*>& BeforeQuests() const override { return _none; }

 private:
  meta::TaskList _tasks;
  std::vector<meta::IQuest*> _none;
};

class QuestDatabaseBase : public meta::IQuestDatabase {
 public:
  const std::vector<meta::IQuest*>& Quests() const override { return _none; }
  meta::IQuest* GetFirst() const override { return nullptr; }
  meta::IQuest* GetByNumber(std::int32_t) const override { return nullptr; }
  // Refuses the quest and keeps no share in it, so a later look-up still finds nothing.
  bool Add(std::shared_ptr<meta::IQuest>) override { return false; }
  void Remove(const meta::IQuest&) override {}
  void Clear() override {}

 private:
  std::vector<meta::IQuest*> _none;
};

// Builds nothing; the id questions answer 0 at once.
class QuestBuilderBase : public meta::IQuestBuilder {
 public:
  // The finish callback is dropped, so code that waits for the build goes no further.
  void Build(std::int32_t, std::function<void()>) override {}
  std::int32_t GetQuestDay(std::int32_t) const override { return 0; }
  // Answers with a null pointer, not with an empty list, so a receiver has to check it before use.
  void GetQuestNumbers(std::int32_t, std::function<void(const std::vector<std::int32_t>*)> callback) override {
    if (callback) callback(nullptr);
  }
  void GetDayQuestNodes(std::int32_t, std::function<void(const std::vector<meta::QuestNode>&)>) override {}
  void GetLastQuestDay(std::function<void(std::int32_t, std::int32_t)>) override {}
  void GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)> callback) override {
    if (callback) callback(0);
  }
  void FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)> callback) override {
    if (callback) callback(0);
  }
};

// The intervals follow the double's own two answers.
class QuestComplitedProviderBase : public meta::IQuestComplitedProvider {
 public:
  bool IsQuestComplited(std::int32_t) const override { return false; }
  bool IsQuestCompletedPreviously(std::int32_t) const override { return false; }
  // -1 leaves that end open. For 3 to 5 the answer is true once 3 is completed and 5 is not. With
  // the base's own false answers, -1 to 5 is true and 3 to 5 is false.
  bool IsInQuestInterval(std::int32_t from, std::int32_t to) const override {
    return (from == -1 || IsQuestComplited(from)) && (to == -1 || !IsQuestComplited(to));
  }
  bool IsInPreciseQuestInterval(std::int32_t from, std::int32_t to) const override {
    return (from == -1 || IsQuestCompletedPreviously(from)) && (to == -1 || !IsQuestCompletedPreviously(to));
  }
  // Does not follow the two answers above: a double that overrides them still gets false here.
  bool IsQuestComplitedInAnyDays(std::int32_t, std::int32_t) const override { return false; }
};

}  // namespace quest_test_bases
