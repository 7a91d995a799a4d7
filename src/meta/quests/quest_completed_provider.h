#pragma once
// The content gate of the home scene: which quests the story has got through. All on
// quest numbers; in the interval queries -1 stands for no bound.

#include <cstdint>

namespace meta {

class IQuestComplitedProvider {
 public:
  virtual ~IQuestComplitedProvider() = default;
  // A quest passed today has a number at least that high.
  virtual bool IsQuestComplited(std::int32_t questNumber) const = 0;
  // `from` passed (as IsQuestComplited) and `to` not.
  virtual bool IsInQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const = 0;
  // `from` completed previously and `to` not: content shows once `from` is done and goes
  // once `to` is done, across days.
  virtual bool IsInPreciseQuestInterval(std::int32_t numberFrom, std::int32_t numberTo) const = 0;
  // Today's quest of that number was passed, or an open quest lies beyond it (a higher
  // number, or that number at a later task than `task`).
  virtual bool IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const = 0;
  // The quest's day lies before the current day, or it is today's and passed today;
  // false for a quest without a day.
  virtual bool IsQuestCompletedPreviously(std::int32_t questNumber) const = 0;
};

}  // namespace meta
