#pragma once
// The quest gate of trigger zones, scenes and groups: a range [from, to] of quest
// numbers, -1 for an open end, holds while the `from` quest is done and the `to` quest
// is not.

#include <cstdint>

#include "meta/quests/quest_completed_provider.h"

namespace meta {

class IQuestIntervalProvider {
 public:
  virtual ~IQuestIntervalProvider() = default;
  virtual bool IsInPreciseQuestInterval(std::int32_t questFrom, std::int32_t questTo) const = 0;
};

// The story's own interval, which counts quests of earlier days as done; without the
// quests' progress no quest counts as done.
class QuestIntervalProvider : public IQuestIntervalProvider {
 public:
  explicit QuestIntervalProvider(IQuestComplitedProvider* quests) : _quests(quests) {}
  bool IsInPreciseQuestInterval(std::int32_t questFrom, std::int32_t questTo) const override {
    if (_quests) return _quests->IsInPreciseQuestInterval(questFrom, questTo);
    return questFrom == -1;
  }

 private:
  IQuestComplitedProvider* _quests;
};

}  // namespace meta
