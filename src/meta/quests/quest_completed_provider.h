#pragma once
// The content gate of the home scene: which quests the player has got through.

#include <cstdint>

namespace meta {

class IQuestCompletedProvider {
 public:
  virtual ~IQuestCompletedProvider() = default;
  // Any passed quest has a number at least that high.
  virtual bool IsQuestCompleted(std::int32_t questNumber) const = 0;
  // The quest's day lies before the current day, or it is today's and passed today;
  // false for a quest without a day.
  virtual bool IsQuestCompletedPreviously(std::int32_t questNumber) const = 0;
};

}  // namespace meta
