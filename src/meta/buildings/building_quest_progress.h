#pragma once
// What the buildings ask of the story's progress: the quest gates of the designer's
// default building record. The quests answer it (quests/building_quest_progress.h).

#include <cstdint>

namespace meta {

class IBuildingQuestProgress {
 public:
  virtual ~IBuildingQuestProgress() = default;
  // Today's quest of that number was passed, or an open quest lies beyond it (a higher
  // number, or the same number at a later task than `task`).
  virtual bool IsQuestComplitedInAnyDays(std::int32_t questNumber, std::int32_t task) const = 0;
  // The quest's day lies before the current day, or it was passed today.
  virtual bool IsQuestCompletedPreviously(std::int32_t questNumber) const = 0;
};

}  // namespace meta
